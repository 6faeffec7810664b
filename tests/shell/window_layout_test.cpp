// Every window's size and what it shows inside it: the client area (or the
// outer size) each window is given, where the controls stand that the
// windows' descriptions place, controls that stay inside the client area,
// and list lines and printed panel texts that their control does not cut at
// its edge.

#include "link/ConfigurationRS232.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/Menu.h"
#include "platform/PictureBox.h"
#include "shell/LinkStatus.h"
#include "shell/MainMenus.h"
#include "shell/MainPanels.h"
#include "shell/ParamLogicielVB.h"
#include "support/ProgramFixture.h"
#include "support/ProgramWindows.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <map>
#include <vector>

namespace {

class WindowLayoutTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        startUp();
        prog->form<orv::ParamLogicielVB>()->Check1[0].setValue(1);   // LE-1 activated
    }

    // The window's Qt widgets laid out as on screen, without running its
    // show handlers.
    static void layOut(plat::Form& form)
    {
        form.window()->show();
        QApplication::processEvents();
    }
};

// The sizes the windows' descriptions give, in twips; -1 where none is given.
struct WindowSize {
    const char* name;
    int clientWidth, clientHeight;   // the client area
    int outerWidth, outerHeight;     // border, title and menu bar included
};

const WindowSize Sizes[] = {
    {"Log", -1, -1, 13150, 10920},
    {"BoiteDialogue", -1, -1, -1, -1},
    {"Coefficients", -1, -1, -1, -1},
    {"ConfigurationRS232", 4440, 6075, -1, -1},
    {"ControlLfcAlarm", 7545, 8460, -1, -1},
    {"Datalogger", -1, -1, -1, -1},
    {"EspionStart", -1, -1, -1, -1},
    {"FadecParameters", 9360, 9315, -1, -1},
    {"FenQuestion", -1, -1, -1, -1},
    {"Halogen", -1, -1, -1, -1},
    {"Histo", -1, -1, -1, -1},
    {"InterCMD1", -1, -1, -1, -1},
    {"MessagesError", -1, -1, -1, -1},
    {"OKTransfert", 4905, 1230, -1, -1},
    {"ParamLogicielVB", -1, -1, -1, -1},
    {"PW6Sliders", 5130, 6060, -1, -1},
    {"RefCapteurLFC2", -1, -1, -1, -1},
    {"RefLevelTrigLFC3", -1, -1, 3315, -1},
    {"Saisie", 3600, 2955, -1, -1},
    {"SelectionStart", 12720, -1, -1, -1},
    {"SHTPC", 5760, 7410, -1, -1},
    {"TestsMateriel", -1, -1, -1, -1},
    {"Usures", 10080, 9030, -1, -1},
    {"ValeurDesParam", 8865, 7530, -1, -1},
    {"VisualiserImagesHMS", 12720, 10200, -1, -1},
};

TEST_F(WindowLayoutTest, EveryWindowHasTheSizeItsDescriptionGives)
{
    for (const ProgramWindow& pw : programWindows()) {
        SCOPED_TRACE(pw.name);
        const auto size = std::find_if(std::begin(Sizes), std::end(Sizes),
                                       [&](const WindowSize& s) { return std::string(s.name) == pw.name; });
        ASSERT_NE(size, std::end(Sizes)) << "a window without its line in the size table";
        plat::Form& form = pw.load(*prog);
        layOut(form);
        // The client area the program counts in is the one on screen.
        EXPECT_EQ(form.surface()->width(), plat::twipsToPx(form.scaleWidth()));
        EXPECT_EQ(form.surface()->height(), plat::twipsToPx(form.scaleHeight()));
        if (size->clientWidth >= 0) {
            EXPECT_EQ(form.scaleWidth(), size->clientWidth);
        }
        if (size->clientHeight >= 0) {
            EXPECT_EQ(form.scaleHeight(), size->clientHeight);
        }
        if (size->outerWidth >= 0) {
            EXPECT_EQ(form.width(), size->outerWidth);
        }
        if (size->outerHeight >= 0) {
            EXPECT_EQ(form.height(), size->outerHeight);
        }
        form.window()->hide();
    }
}

// Left and top of a control, in twips of its container, as the windows'
// descriptions give them: the start-selection window's diagnostic values,
// the coefficients grid, the image viewer.
struct ControlPlace {
    const char* window;
    QString control;   // objectName: "Label77", "Label2_3" for Label2(3)
    int left, top;
};

std::vector<ControlPlace> describedPlaces()
{
    std::vector<ControlPlace> places = {
        {"SelectionStart", "Picture1", 120, 120},
        {"SelectionStart", "Label12", 120, 0},
        {"SelectionStart", "Label13", 120, 240},
        {"SelectionStart", "Picture11", 12240, 60},
        {"SelectionStart", "Label41", 840, 6840},
        {"SelectionStart", "StartSortie", 10440, 7320},
        {"Coefficients", "Label4", 240, 480},
        {"Coefficients", "Label7", 9480, 480},
        {"Coefficients", "Label8", 10200, 480},
        {"VisualiserImagesHMS", "Label9", 720, 240},
        {"VisualiserImagesHMS", "Label10", 8040, 120},
        {"VisualiserImagesHMS", "Label11", 8040, 360},
        {"VisualiserImagesHMS", "List3", 720, 7560},
        {"VisualiserImagesHMS", "List2", 9240, 6960},
        {"VisualiserImagesHMS", "List1", 2280, 7560},
    };
    // The diagnostic values: three columns (5520, 8400, 11520) of rows 240
    // apart from 9360, in the order of the description's table.
    const char* diagnostic[3][11] = {
        {"Label77", "Label53", "Label42", "Label111", "Label82", "Label80", "Label81", "Label78", "Label83", "Label98",
         "Label96"},
        {"Label115", "Label107", "Label109", "Label94", "Label95", "Label97", "Label84", "Label99", "Label69",
         "Label70", "Label71"},
        {"Label93", "Label113", "Label86"},
    };
    const int diagnosticLeft[3] = {5520, 8400, 11520};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 11 && diagnostic[column][row]; ++row)
            places.push_back({"SelectionStart", diagnostic[column][row], diagnosticLeft[column], 9360 + 240 * row});
    // The coefficients: name, description and unit of each row, then the
    // cells of LE-1 to LE-8, 360 apart from 960.
    for (int r = 0; r < 15; ++r) {
        const int top = 960 + 360 * r;
        places.push_back({"Coefficients", QStringLiteral("Label1_%1").arg(r), 240, top});
        places.push_back({"Coefficients", QStringLiteral("Label2_%1").arg(r), 720, top});
        places.push_back({"Coefficients", QStringLiteral("Label3_%1").arg(r), 4320, top});
        for (int n = 1; n <= 8; ++n)
            places.push_back({"Coefficients", QStringLiteral("Text%1_%2").arg(n).arg(r), 5160 + 720 * (n - 1), top});
    }
    for (int i = 0; i < 6; ++i)
        places.push_back({"Coefficients", QStringLiteral("Label6_%1").arg(i), 5160 + 720 * i, 480});
    // The viewer: captions at 120 and strips at 720, LE n at 720 x n.
    const char* captions[8] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label14", "Label15"};
    for (int n = 1; n <= 8; ++n) {
        places.push_back({"VisualiserImagesHMS", captions[n - 1], 120, 720 * n});
        places.push_back({"VisualiserImagesHMS", QStringLiteral("Picture%1").arg(n), 720, 720 * n});
    }
    return places;
}

TEST_F(WindowLayoutTest, ControlsStandWhereTheWindowsDescriptionsPlaceThem)
{
    const std::vector<ControlPlace> places = describedPlaces();
    size_t checked = 0;
    for (const ProgramWindow& pw : programWindows()) {
        std::map<QString, plat::Control*> byName;
        bool described = false;
        for (const ControlPlace& place : places) described = described || std::string(place.window) == pw.name;
        if (!described) continue;
        forEachControl(pw.load(*prog), [&](plat::Control& c) { byName[c.objectName()] = &c; });
        for (const ControlPlace& place : places) {
            if (std::string(place.window) != pw.name) continue;
            SCOPED_TRACE(std::string(pw.name) + "." + place.control.toStdString());
            const auto found = byName.find(place.control);
            ASSERT_NE(found, byName.end());
            EXPECT_EQ(found->second->left(), place.left);
            EXPECT_EQ(found->second->top(), place.top);
            ++checked;
        }
    }
    EXPECT_EQ(checked, places.size());   // every window of the table is one of the program's
}

TEST(FormSizeTest, AClientSizeGivesTheOuterSizeOfTheWindowsDecorations)
{
    TestRuntime t;
    plat::Form plain(t.rt, "Plain");
    plain.setClientSize(4905, 1230);
    EXPECT_EQ(plain.scaleWidth(), 4905);
    EXPECT_EQ(plain.scaleHeight(), 1230);
    EXPECT_EQ(plain.width(), 4905 + 120);
    EXPECT_EQ(plain.height(), 1230 + 450);

    plat::Form withMenu(t.rt, "WithMenu");
    plat::Menu file(withMenu, "mnuFile", "File");
    withMenu.move(300, 600, 0, 0);
    withMenu.setClientSize(5760, 7410);
    EXPECT_EQ(withMenu.scaleWidth(), 5760);
    EXPECT_EQ(withMenu.scaleHeight(), 7410);
    EXPECT_EQ(withMenu.left(), 300);
    EXPECT_EQ(withMenu.top(), 600);
}

// Controls that a window's own layout places beyond its client area on
// purpose, each with its reason.
bool beyondOnPurpose(const std::string& window, const QString& control)
{
    // The computation panel shows when the window is widened.
    if (window == "RefLevelTrigLFC3") return control.startsWith("Label") && control != "Label1" && control != "Label2"
                                             && control != "Label3" && control != "Label4";
    // The diagnostic area comes into view when the window is made 12800 high.
    if (window == "SelectionStart") return true;
    // The login curtain waits beyond the edge until the login spreads it.
    if (window == "Log" && control == "Picture10") return true;
    return false;
}

TEST_F(WindowLayoutTest, EveryShownControlLiesInsideItsWindowsClientArea)
{
    int checked = 0;
    for (const ProgramWindow& pw : programWindows()) {
        plat::Form& form = pw.load(*prog);
        layOut(form);
        const QRect client = form.surface()->rect();
        for (plat::Control* c : form.children()) {
            QWidget* widget = c->widget();
            if (!widget || !widget->isVisible()) continue;
            if (beyondOnPurpose(pw.name, c->objectName())) continue;
            ++checked;
            EXPECT_TRUE(client.contains(widget->geometry()))
                << pw.name << "." << c->objectName().toStdString() << " at "
                << widget->geometry().x() << "," << widget->geometry().y() << " " << widget->width() << "x"
                << widget->height() << " px, client area " << client.width() << "x" << client.height();
        }
        form.window()->hide();
    }
    EXPECT_GT(checked, 100);
}

// Lines of a list box and texts printed on a picture box that the control
// cuts at its edge, as "window.control: text".
std::vector<std::string> cutTexts(const char* window, plat::Form& form)
{
    std::vector<std::string> cut;
    forEachControl(form, [&](plat::Control& c) {
        const std::string where = std::string(window) + "." + c.objectName().toStdString() + ": ";
        if (auto* list = dynamic_cast<plat::ListBox*>(&c)) {
            for (const QString& item : list->items()) {
                QString shown = item;
                while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
                if (list->textWidth(shown) > list->textRoom())
                    cut.push_back(where + "\"" + item.toStdString() + "\" needs " + std::to_string(list->textWidth(shown))
                                  + " px, has " + std::to_string(list->textRoom()));
            }
        }
        if (auto* picture = dynamic_cast<plat::PictureBox*>(&c)) {
            const QRectF visible(QPointF(0, 0), QSizeF(picture->widget()->contentsRect().size()));
            const plat::Canvas& canvas = picture->canvas();
            for (size_t k = 0; k < canvas.printedAreas().size(); ++k) {
                const QRectF area = canvas.printedAreas()[k];
                if (area.width() <= 0) continue;   // blanks only
                if (area.left() < visible.left() || area.right() > visible.right())
                    cut.push_back(where + "\"" + canvas.printedTexts()[int(k)].toStdString() + "\" spans "
                                  + std::to_string(area.left()) + " to " + std::to_string(area.right())
                                  + " px, shows 0 to " + std::to_string(visible.width()));
            }
        }
    });
    return cut;
}

// The texts the windows hold after start-up, with the I/O panel listing an
// LE whose motor and fans turn, and the port test list reporting a port
// whose LE does not answer.
TEST_F(WindowLayoutTest, ListLinesAndPanelTextsOfEveryWindowFitTheirControls)
{
    orv::Log& log = mainWindow();
    mainMenus(log).mnuIOListData.click();   // "Read FADEC I/O"
    for (int p : {27, 28, 29}) prog->s.status->FadecIO[0][p] = 200;
    prog->s.status->TachyM[0] = prog->s.status->TachyV1[0] = prog->s.status->TachyV2[0] = 200;
    orv::ConfigurationRS232& ports = *prog->form<orv::ConfigurationRS232>();
    ports.Text1[0].setText("1");
    ports.Check1[0].setValue(1);
    ports.Command1.click();
    // The pass lists the miss, then the re-test line fills the list beyond its view.
    ASSERT_TRUE(t.time.runUntil([&] { return mainPanels(log).List3.items().contains(" Re-test ComX full"); }));
    ASSERT_TRUE(mainPanels(log).List3.list(0).endsWith(" <---  ? ")) << mainPanels(log).List3.list(0).toStdString();
    t.time.advance(500);
    ASSERT_EQ(mainPanels(log).Picture22.canvas().printedTexts().size(), 32);

    for (const ProgramWindow& pw : programWindows()) {
        plat::Form& form = pw.load(*prog);
        layOut(form);
        for (const std::string& c : cutTexts(pw.name, form)) ADD_FAILURE() << c;
        if (&form != &mainForm()) form.window()->hide();
    }
    // For a person to look at: the I/O panel and the port test list.
    QDir().mkpath(QStringLiteral(TEST_OUTPUT_DIR "/windows"));
    EXPECT_TRUE(mainForm().window()->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/windows/Log_io_panel_port_test.png")));
}

} // namespace
