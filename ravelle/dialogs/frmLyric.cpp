/*
 * Edits the lyric of one chord in an unwrapped text box. Enter types a new line, Tab or Shift+Tab
 * confirms and sets DidTab, and OK confirms without it. Every exit runs through leave, which
 * records Success and DidTab and stores the window's position in a point shared by the process.
 * Constructor moves each new window to that point, and Center sets it to the middle of the primary
 * screen.
 */
#include "ravelle/dialogs/frmLyric.h"

#include "ravelle/dialogs/DialogObject.h"

#include "platform/lang/Numeric.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace ravelle::dialogs {
namespace {

// Where lyric windows open, shared by every lyric dialog of the process.
QPoint g_rememberedPosition{0, 0};

// Converts value / 2.0 with platform::toLong, so an odd difference is rounded to whole pixels; 101
// becomes 50.5 before rounding.
int halfRoundedToEven(int value) { return platform::toLong(value / 2.0); }

} // namespace

frmLyric::frmLyric() : DialogForm("frmLyric", 300, 132) {
    setWindowTitle("Lyrics");
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("txtLyric");
    text_->setGeometry(8, 8, 284, 82);
    QFont serif("Times New Roman");
    serif.setPointSizeF(9.75);
    text_->setFont(serif);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter lets eventFilter see Tab before the text box inserts it or moves focus.
    text_->installEventFilter(this);
    // Enter belongs to the text, and Tab confirms, so neither button is the
    // default nor reachable with Tab.
    placeOkCancel(65, 98, false);
    // With NoFocus the buttons can never take focus from the text, so every key press keeps
    // reaching the filter.
    okButton()->setFocusPolicy(Qt::NoFocus);
    cancelButton()->setFocusPolicy(Qt::NoFocus);
    text_->setFocus();
}

void frmLyric::Constructor(const std::string& language, const std::string& newText) {
    text_->setPlainText(QString::fromStdString(newText));
    const Language lang = languageOf(language);
    caption(lang, this, "Lyrics", "Noten-tekst");
    caption(lang, cancelButton(), "Cancel", "Annuleren");
    // Both flags are reset because Cancel leaves them unchanged; a dialog that is used again would
    // otherwise report its earlier result.
    Success = false;
    DidTab = false;
    move(g_rememberedPosition);
}

void frmLyric::Center() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, QSize() has a negative width and height, so the computed position
    // lies left of and above the origin.
    const QSize screenSize = screen ? screen->geometry().size() : QSize();
    // frameGeometry includes the window frame, so the whole window is centred. For example, a
    // screen 1920 wide and a frame 316 wide give x = (1920 − 316) / 2 = 802.
    g_rememberedPosition = QPoint(halfRoundedToEven(screenSize.width() - frameGeometry().width()),
                                  halfRoundedToEven(screenSize.height() - frameGeometry().height()));
    move(g_rememberedPosition);
}

std::string frmLyric::GetLyric() const { return text_->toPlainText().toStdString(); }

void frmLyric::onOk() { leave(true, false); }
// Cancel keeps whatever Success and DidTab hold; after Constructor both are false.
void frmLyric::onCancel() { leave(Success, DidTab); }

void frmLyric::leave(bool success, bool tab) {
    Success = success;
    DidTab = tab;
    // Storing pos() on every exit makes the next lyric window open where this one was left.
    g_rememberedPosition = pos();
    done(success ? Accepted : Rejected);
}

bool frmLyric::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Backtab is Shift+Tab. Returning true keeps the key from reaching the text box.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            leave(true, true);
            return true;
        }
    }
    return DialogForm::eventFilter(watched, event);
}

const com::DispatchTable& frmLyric::dispatchTable() {
    using F = frmLyric;
    // DidTab is the only field here with both a getter and a setter.
    static const auto table = protocolMembers<F>()
                                  .method(kDispidConstructor, "Constructor",
                                          [](F& f, const std::string& language, const std::string& newText) {
                                              f.Constructor(language, newText);
                                          })
                                  .method(kFirstOwnDispid, "Center", [](F& f) { f.Center(); })
                                  .get(kFirstOwnDispid + 1, "GetLyric", [](F& f) { return f.GetLyric(); })
                                  .property(
                                      kFirstOwnDispid + 2, "DidTab", [](F& f) { return f.DidTab; },
                                      [](F& f, bool value) { f.DidTab = value; })
                                  .build();
    return table;
}

} // namespace ravelle::dialogs
