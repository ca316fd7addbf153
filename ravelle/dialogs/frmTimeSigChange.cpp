/*
 * Builds the time-signature dialog: two number boxes with a fraction bar drawn between them, a
 * Visible check that enables the boxes, and a Graphical check that is enabled only for 4/4 and
 * 2/2. Constructor loads the current signature and recaptions the form. Signal handlers keep the
 * enabled states in step as the user types or toggles. OK runs firstFault and either confirms or
 * shows a message in the stored language that names the first fault. The getters answer 0 for both
 * numbers while the signature is hidden.
 */
#include "ravelle/dialogs/frmTimeSigChange.h"

#include "ravelle/IsDigitsOnly.h"
#include "ravelle/dialogs/DialogObject.h"

#include "platform/lang/MessageService.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace ravelle::dialogs {
namespace {

// A pair of texts: of picks the Dutch one only for Language::Dutch, so every other language,
// Designed included, gets English.
struct Message {
    const char* english;
    const char* dutch;
    const char* of(Language language) const { return language == Language::Dutch ? dutch : english; }
};

const Message kNotWholeNumbers{"Please enter whole numbers in the two fields.",
                               "Vult u astublieft gehele getallen in."};
const Message kGreaterThanNine{"Numbers greater than 9 not allowed", "Getallen groter dan 9 niet toegestaan."};
const Message kLowerNumber{"Number below may not be 5, 7 or 9", "Nummers onderin mogen niet 5, 7 of 9 zijn."};
const Message kTitle{"User Error", "Fout van gebruiker"};

// The symbols exist only for these two signatures, typed exactly so.
bool hasSymbol(const QString& upper, const QString& lower) {
    return (upper == "4" && lower == "4") || (upper == "2" && lower == "2");
}

QLineEdit* makeNumberBox(QWidget* parent, const char* name, const QRect& place) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

} // namespace

frmTimeSigChange::frmTimeSigChange() : DialogForm("frmTimeSigChange", 240, 150) {
    setWindowTitle("Change Time Signature");
    makeLabel(this, "Label1", "Enter a time Signature:", QRect(12, 22, 150, 20));
    txtA_ = makeNumberBox(this, "txtA", QRect(170, 10, 36, 22));
    txtB_ = makeNumberBox(this, "txtB", QRect(170, 40, 36, 22));
    chkVisible_ = new QCheckBox("Visible", this);
    chkVisible_->setObjectName("chkVisible");
    chkVisible_->setGeometry(12, 72, 200, 20);
    chkVisible_->setChecked(true);
    chkGraphical_ = new QCheckBox("Graphical", this);
    chkGraphical_->setObjectName("chkGraphical");
    chkGraphical_->setGeometry(12, 94, 200, 20);
    placeOkCancel(35, 118);

    // Tab order runs upper box, lower box, Visible, OK, Cancel, and Graphical last, not in the
    // order the widgets sit on screen.
    setTabOrder(txtA_, txtB_);
    setTabOrder(txtB_, chkVisible_);
    setTabOrder(chkVisible_, okButton());
    setTabOrder(okButton(), cancelButton());
    setTabOrder(cancelButton(), chkGraphical_);

    connect(chkVisible_, &QCheckBox::toggled, this, [this] { visibleChanged(); });
    connect(txtA_, &QLineEdit::textChanged, this, [this] { numbersChanged(); });
    connect(txtB_, &QLineEdit::textChanged, this, [this] { numbersChanged(); });
}

void frmTimeSigChange::Constructor(const std::string& language, bool vis, int32_t above, int32_t below,
                                   bool graphical) {
    // Unchecking first makes setChecked(vis) a real change whenever vis is true, so toggled fires.
    // When vis is false nothing toggles, hence the direct visibleChanged call.
    chkVisible_->setChecked(false);
    chkVisible_->setChecked(vis);
    visibleChanged(); // also when the box was unchecked already
    // Graphical is only ever set here, never cleared; a false graphical leaves the check as it
    // already was.
    if (graphical) chkGraphical_->setChecked(true);
    txtA_->setText(QString::number(above));
    txtB_->setText(QString::number(below));
    // Setting the same text again emits no textChanged, so Graphical's enabled state is brought up
    // to date directly.
    numbersChanged();

    // Stored because the fault messages shown later on OK use it.
    language_ = languageOf(language);
    caption(language_, this, "Change Time Signature", "Verander tijds eenheid");
    caption(language_, findChild<QLabel*>("Label1"), "Enter a time Signature:", "Voer tijdseenheid in:");
    caption(language_, chkVisible_, "Visible", "Zichtbaar");
    caption(language_, chkGraphical_, "Graphical", "Grafisch");
    caption(language_, cancelButton(), "Cancel", "Annuleren");
}

bool frmTimeSigChange::CheckVisible() const { return chkVisible_->isChecked(); }
bool frmTimeSigChange::CheckGraphical() const { return chkGraphical_->isChecked(); }
// When DigitsValue gives no value, as for a number too long for 32 bits, valueOf answers 0.
int32_t frmTimeSigChange::above() const { return CheckVisible() ? valueOf(txtA_) : 0; }
int32_t frmTimeSigChange::below() const { return CheckVisible() ? valueOf(txtB_) : 0; }

int32_t frmTimeSigChange::valueOf(const QLineEdit* box) const {
    return DigitsValue(box->text().toStdString()).value_or(0);
}

void frmTimeSigChange::visibleChanged() {
    txtA_->setEnabled(chkVisible_->isChecked());
    txtB_->setEnabled(chkVisible_->isChecked());
}

// Disabling leaves the check as it is: the caller still reads it.
void frmTimeSigChange::numbersChanged() { chkGraphical_->setEnabled(hasSymbol(txtA_->text(), txtB_->text())); }

// The boxes are tested whether or not they are enabled. A number too long
// for 32 bits is, above all, greater than 9.
frmTimeSigChange::Fault frmTimeSigChange::firstFault() const {
    const std::string upper = txtA_->text().toStdString();
    const std::string lower = txtB_->text().toStdString();
    if (!IsDigitsOnly(upper) || !IsDigitsOnly(lower)) return Fault::NotWholeNumbers;
    const auto a = DigitsValue(upper);
    const auto b = DigitsValue(lower);
    // Non-digits are tested first, so "x" over "12" reports NotWholeNumbers. Example: "3" over "8"
    // passes; "12" over "8" gives GreaterThanNine; "3" over "5" gives LowerNumber.
    if (!a || !b || *a >= 10 || *b >= 10) return Fault::GreaterThanNine;
    if (*b == 5 || *b == 7 || *b == 9) return Fault::LowerNumber;
    return Fault::None;
}

void frmTimeSigChange::showFault(Fault fault) const {
    // onOk calls this only with a real fault. Anything other than the first two faults maps to
    // kLowerNumber.
    const Message& message = fault == Fault::NotWholeNumbers ? kNotWholeNumbers
        : fault == Fault::GreaterThanNine                    ? kGreaterThanNine
                                                             : kLowerNumber;
    platform::msgBox(message.of(language_), platform::MbOk, kTitle.of(language_));
}

void frmTimeSigChange::onOk() {
    const Fault fault = firstFault();
    // Only Fault::None reaches confirm; otherwise the message is shown and the form stays open as
    // it is.
    if (fault == Fault::None)
        confirm();
    else
        showFault(fault);
}

// The fraction bar between the two numbers.
void frmTimeSigChange::paintEvent(QPaintEvent* event) {
    // The base paint runs first, so the bar is drawn over it.
    DialogForm::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    const QRect upper = txtA_->geometry();
    // A 2 px line in the window text colour, 5 px below the upper box and 4 px wider on each side.
    // The box at x 170 with width 36 and bottom 31 gives a line from 166 to 209 at y 36, above the
    // lower box at y 40.
    painter.drawLine(upper.left() - 4, upper.bottom() + 5, upper.right() + 4, upper.bottom() + 5);
}

const com::DispatchTable& frmTimeSigChange::dispatchTable() {
    using F = frmTimeSigChange;
    // Constructor takes kDispidConstructor. The four getters take consecutive ids from
    // kFirstOwnDispid, so their order here is part of what callers by id see.
    static const auto table = protocolMembers<F>()
                                  .method(kDispidConstructor, "Constructor",
                                          [](F& f, const std::string& language, bool vis, int32_t above, int32_t below,
                                             bool graphical) { f.Constructor(language, vis, above, below, graphical); })
                                  .get(kFirstOwnDispid, "CheckVisible", [](F& f) { return f.CheckVisible(); })
                                  .get(kFirstOwnDispid + 1, "CheckGraphical", [](F& f) { return f.CheckGraphical(); })
                                  .get(kFirstOwnDispid + 2, "above", [](F& f) { return f.above(); })
                                  .get(kFirstOwnDispid + 3, "below", [](F& f) { return f.below(); })
                                  .build();
    return table;
}

} // namespace ravelle::dialogs
