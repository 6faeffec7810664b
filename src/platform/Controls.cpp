/*
 * Builds the simple controls on Qt widgets. Each constructor makes a widget (a Hooked widget, or a
 * PaintedWidget for Line and Shape), connects its Qt signals or hooks to the control's own events
 * through raise, and hands it to setWidget. The control keeps the model value (caption_, text_,
 * value_) and pushes it to the widget, never the other way round. For check boxes and option
 * buttons, Qt's own toggling is undone on each click, so only setValue changes the state and
 * raises Click. The default and cancel buttons are recorded on the Form, which is why a button
 * removes itself there when destroyed.
 */
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/HookedWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace plat {

namespace {

// Gives the colour as the "#rrggbb" text that style sheets take.
QString styleColor(Color c) { return toQColor(c).name(); }

// Draws a line or a shape of its control; windowless controls let the mouse through.
class PaintedWidget : public QWidget {
public:
    std::function<void(QPainter&)> paint;
    PaintedWidget() { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Until the owning control sets paint, the widget draws nothing.
        if (paint) paint(p);
    }
};

} // namespace

// ------------------------------------------------------------------ Label

Label::Label(Container& parent, QString name, int index) : Control(parent, std::move(name), index, true)
{
    auto* w = new Hooked<QLabel>(this);
    w->setWordWrap(true);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A QLabel has no click signal; the Hooked wrapper's callbacks feed the label's Click and
    // DblClick.
    w->onClicked = [this] { raise(onClick); };
    w->onDoubleClicked = [this] { raise(onDblClick); };
    setWidget(w);
}

void Label::setCaption(const QString& c)
{
    if (c == caption_) return;   // the same text: nothing to lay out again
    caption_ = c;
    static_cast<QLabel*>(widget())->setText(c);
}

void Label::setCaption(QStringView c)
{
    // Compares the view with caption_ without building a QString; only a different text is copied
    // and passed to the QString overload.
    if (c != caption_) setCaption(c.toString());
}

void Label::setAlignment(int a)
{
    alignment_ = a;
    // Maps 0, 1 and 2 to Qt's horizontal flags; any other value falls back to left. The text
    // always starts at the top.
    Qt::Alignment h = a == AlignRight ? Qt::AlignRight : a == AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    static_cast<QLabel*>(widget())->setAlignment(h | Qt::AlignTop);
}

void Label::setBackStyle(int s)
{
    backStyle_ = s;
    applyColors();
}

void Label::setBorderStyle(int s)
{
    // Any nonzero style gives a box frame.
    static_cast<QLabel*>(widget())->setFrameShape(s ? QFrame::Box : QFrame::NoFrame);
}

void Label::applyColors()
{
    Control::applyColors();
    // Runs after the base has set the colours. With back style 0 the background is not filled, so
    // the container shows through. The check covers a call made before any widget is set.
    if (widget()) widget()->setAutoFillBackground(backStyle_ != 0);
}

// ---------------------------------------------------------------- TextBox

namespace {
class LineEdit : public Hooked<QLineEdit> {
public:
    using Hooked::Hooked;
};
} // namespace

TextBox::TextBox(Container& parent, QString name, int index) : Control(parent, std::move(name), index, false)
{
    auto* w = new LineEdit(this);
    // textEdited comes only from the user's typing, not from setText, so a change made by code
    // raises Change once, in setText, and never twice.
    QObject::connect(w, &QLineEdit::textEdited, w, [this](const QString& t) {
        text_ = t;
        raise(onChange);
    });
    QObject::connect(w, &QLineEdit::returnPressed, w, [this] { raise(onReturn); });
    setWidget(w);
    // Text boxes start white rather than with the base default; applyColors puts that colour on
    // the widget at once.
    backColor_ = colors::White;
    applyColors();
}

void TextBox::setText(const QString& t)
{
    // The same text again changes nothing and raises no Change.
    if (t == text_) return;
    text_ = t;
    static_cast<QLineEdit*>(widget())->setText(t);
    raise(onChange);
}

void TextBox::setPasswordChar(const QString& c)
{
    passwordChar_ = c;
    auto* w = static_cast<QLineEdit*>(widget());
    // An empty text turns masking off. Otherwise only the first character is used, passed to the
    // style sheet as its Unicode number.
    w->setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    if (!c.isEmpty())
        w->setStyleSheet(QStringLiteral("lineedit-password-character: %1").arg(c.at(0).unicode()));
}


// ---------------------------------------------------------- CommandButton

namespace {
// A button with the focus takes Enter itself, as it takes the space bar.
class PushButton : public Hooked<QPushButton> {
public:
    using Hooked::Hooked;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->accept();
            // click() emits clicked, so Enter takes the same path to Click as a mouse press.
            // Accepting the event keeps it from going on to the parent widgets.
            click();
            return;
        }
        Hooked::keyPressEvent(e);
    }
};
} // namespace

CommandButton::CommandButton(Container& parent, QString name, int index)
    : Control(parent, std::move(name), index, false)
{
    auto* w = new PushButton(this);
    QObject::connect(w, &QPushButton::clicked, w, [this] { raise(onClick); });
    setWidget(w);
}

void CommandButton::setCaption(const QString& c)
{
    caption_ = c;
    // Qt reads a single '&' as a mnemonic marker, so each one is doubled to show it as typed;
    // caption_ keeps the text unchanged.
    static_cast<QPushButton*>(widget())->setText(QString(c).replace('&', "&&"));
}

CommandButton::~CommandButton()
{
    // While the parent is being torn down it cannot be reached. Otherwise the form drops its
    // default or cancel entry for this button, so it never keeps a pointer to a destroyed button.
    if (!parentAlive()) return;
    if (Form* f = parent().form()) {
        if (f->defaultButton() == this) f->setDefaultButton(nullptr);
        if (f->cancelButton() == this) f->setCancelButton(nullptr);
    }
}

bool CommandButton::isDefault() const { return parent().form() && parent().form()->defaultButton() == this; }

void CommandButton::setDefault(bool d)
{
    Form* f = parent().form();
    if (!f) return;
    CommandButton* old = f->defaultButton();
    // Already in the asked state: nothing to do. For example, setDefault(true) on the current
    // default returns here.
    if (d == (old == this)) return;
    // The previous default loses its heavier frame before the form records the new button, so at
    // most one button shows it.
    if (old) static_cast<QPushButton*>(old->widget())->setDefault(false);
    f->setDefaultButton(d ? this : nullptr);
    // The style draws the default button with its heavier frame.
    static_cast<QPushButton*>(widget())->setDefault(d);
}

bool CommandButton::isCancel() const { return parent().form() && parent().form()->cancelButton() == this; }

void CommandButton::setCancel(bool c)
{
    Form* f = parent().form();
    // Returns when there is no form or the button already is (or is not) the cancel button.
    if (!f || c == (f->cancelButton() == this)) return;
    f->setCancelButton(c ? this : nullptr);
}

void CommandButton::applyColors()
{
    if (!widget()) return;
    // Set once, the same colours again change nothing: a new style sheet
    // would polish the button and lay it out anew.
    colorsApplied_ = true;
    // A button shows a back colour of its own only through a style sheet;
    // disabled, its caption turns grey.
    const QString disabled =
        QStringLiteral(" QPushButton:disabled { color: %1 }").arg(disabledTextColor().name());
    if (backColor_ == ButtonFace)
        widget()->setStyleSheet(QStringLiteral("QPushButton { color: %1 }").arg(styleColor(foreColor_)) + disabled);
    else
        widget()->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid gray }")
                .arg(styleColor(backColor_), styleColor(foreColor_))
            + disabled);
    // A style sheet puts the inherited font back: the control's own font stays.
    applyFont();
}

// --------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Container& parent, QString name, int index) : Control(parent, std::move(name), index, false)
{
    auto* w = new Hooked<QCheckBox>(this);
    w->setStyle(formStyle());
    // Tristate lets the widget show value 2 greyed.
    w->setTristate(true);
    // The model decides the state; Qt's own toggling is undone and replayed.
    QObject::connect(w, &QCheckBox::clicked, w, [this, w] {
        // Qt has already moved the check state; it is put back to the model value first, and
        // userClick then sets the new value through setValue. Example: value 2, click, state
        // restored to greyed, userClick sets 0 and Click is raised.
        w->setCheckState(value_ == 0 ? Qt::Unchecked : value_ == 1 ? Qt::Checked : Qt::PartiallyChecked);
        userClick();
    });
    setWidget(w);
}

void CheckBox::setCaption(const QString& c)
{
    caption_ = c;
    static_cast<QCheckBox*>(widget())->setText(c);
}

bool CheckBox::setValue(int v)
{
    // Refused values leave the state alone. Setting the current value succeeds but raises no
    // Click.
    if (v < 0 || v > 2) return false;
    if (v == value_) return true;
    value_ = v;
    static_cast<QCheckBox*>(widget())->setCheckState(v == 0 ? Qt::Unchecked
                                                            : v == 1 ? Qt::Checked
                                                                     : Qt::PartiallyChecked);
    raise(onClick);
    return true;
}

void CheckBox::userClick() { setValue(value_ == 0 ? 1 : 0); }

// ----------------------------------------------------------- OptionButton

OptionButton::OptionButton(Container& parent, QString name, int index)
    : Control(parent, std::move(name), index, false)
{
    auto* w = new Hooked<QRadioButton>(this);
    w->setStyle(formStyle());
    // Qt's own grouping would clear sibling buttons without the model knowing. setValue does the
    // grouping itself, over the container's children.
    w->setAutoExclusive(false);
    QObject::connect(w, &QRadioButton::clicked, w, [this, w] {
        // Restores the model value before userClick. Clicking an option that is already set raises
        // no Click, because setValue returns on an equal value.
        w->setChecked(value_);
        userClick();
    });
    setWidget(w);
}

void OptionButton::setCaption(const QString& c)
{
    caption_ = c;
    static_cast<QRadioButton*>(widget())->setText(c);
}

void OptionButton::setValue(bool v)
{
    if (v == value_) return;
    value_ = v;
    static_cast<QRadioButton*>(widget())->setChecked(v);
    // Clearing raises no Click and leaves the other buttons alone.
    if (!v) return;
    // Siblings are cleared through their fields, not through setValue, so only this button raises
    // Click.
    for (Control* c : parent().children())
        if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->value_) {
            o->value_ = false;
            static_cast<QRadioButton*>(o->widget())->setChecked(false);
        }
    raise(onClick);
}

// ------------------------------------------------------------------ Frame

Frame::Frame(Container& parent, QString name, int index) : Control(parent, std::move(name), index, false)
{
    // The group box is also the surface on which the frame's children sit, since Frame is a
    // Container.
    setWidget(new Hooked<QGroupBox>(this));
}

void Frame::setCaption(const QString& c)
{
    caption_ = c;
    static_cast<QGroupBox*>(widget())->setTitle(c);
}

// ------------------------------------------------------------------- Line

Line::Line(Container& parent, QString name, int index) : Control(parent, std::move(name), index, true)
{
    auto* w = new PaintedWidget;
    w->paint = [this](QPainter& p) {
        QPen pen(toQColor(borderColor_));
        pen.setWidth(borderWidth_);
        p.setPen(pen);
        // The widget spans the box around the two points, with its top-left corner at the smaller
        // x and the smaller y, so the points are drawn relative to that corner. Example:
        // (1000,500)-(200,800) gives ox=200 and oy=500, and the line runs from (800,0) to (0,300)
        // twips, turned into pixels.
        int ox = std::min(x1_, x2_), oy = std::min(y1_, y2_);
        p.drawLine(twipsToPx(x1_ - ox), twipsToPx(y1_ - oy), twipsToPx(x2_ - ox), twipsToPx(y2_ - oy));
    };
    setWidget(w);
    widget()->setAutoFillBackground(false);
}

void Line::setPoints(int x1, int y1, int x2, int y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    place();
}

void Line::place()
{
    // The box is widened by the pen width in twips, so a horizontal or vertical line gets a
    // nonzero height or width and a thick pen is not clipped. Example: a width-1 line from x=0 to
    // x=1440 at one y gets the height TwipsPerPixel.
    int pad = borderWidth_ * TwipsPerPixel;
    move(std::min(x1_, x2_), std::min(y1_, y2_), std::abs(x2_ - x1_) + pad, std::abs(y2_ - y1_) + pad);
    widget()->setAutoFillBackground(false);
    widget()->update();
}

void Line::setBorderColor(Color c)
{
    borderColor_ = c;
    widget()->update();
}

void Line::setBorderWidth(int px)
{
    // A width below 1 becomes 1.
    borderWidth_ = std::max(1, px);
    place();
}

// ------------------------------------------------------------------ Shape

Shape::Shape(Container& parent, QString name, int index) : Control(parent, std::move(name), index, true)
{
    auto* w = new PaintedWidget;
    w->paint = [this, w](QPainter& p) {
        p.setPen(toQColor(borderColor_));
        // Only fill style 0 sets a brush; otherwise the default brush leaves the inside unpainted.
        if (fillStyle_ == 0) p.setBrush(toQColor(fillColor_));
        // Shrunk by one pixel so the outline's right and bottom edges fall inside the widget.
        // Square and Circle are drawn to the widget's full rectangle, not made equal-sided.
        QRect r = w->rect().adjusted(0, 0, -1, -1);
        if (shape_ == Oval || shape_ == Circle)
            p.drawEllipse(r);
        else if (shape_ == RoundedRectangle)
            p.drawRoundedRect(r, 4, 4);
        else
            p.drawRect(r);
    };
    setWidget(w);
    widget()->setAutoFillBackground(false);
}

void Shape::setShape(int s)
{
    shape_ = s;
    widget()->update();
}
void Shape::setFillColor(Color c)
{
    fillColor_ = c;
    widget()->update();
}
void Shape::setFillStyle(int s)
{
    fillStyle_ = s;
    widget()->update();
}
void Shape::setBorderColor(Color c)
{
    borderColor_ = c;
    widget()->update();
}

} // namespace plat
