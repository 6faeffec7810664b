/*
 * Prints the value built by assembled(), which sums shellValue, runValue and schedulerValue.
 */
#include <cstdio>

int assembled();

int main()
{
    std::printf("assembled %d\n", assembled());
    return 0;
}
