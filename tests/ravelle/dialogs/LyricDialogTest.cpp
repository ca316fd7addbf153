/*
 * Drives the lyric dialog made as "FORML": each showing constructs it with a language and a
 * starting lyric, shows it modally, and runs the given action on the open window. After the window
 * closes, the test reads Success, DidTab and GetLyric back through callByName. The cases check how
 * each way of leaving sets the two flags, that Return types a line break rather than closing, and
 * where each new window opens.
 */
#include "DialogTest.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

namespace ravelle::dialogs::test {
namespace {

class LyricDialog : public DialogTest {
protected:
    // One showing for one chord, as the lyrics tool runs it.
    ComPtr<IDispatch> showFor(const char* lyric, const std::function<void(QDialog&)>& action) {
        ComPtr<IDispatch> dialog = make("FORML");
        // The Constructor takes the language code and the lyric the box starts with.
        callByName(dialog.get(), "Constructor", "ENG", lyric);
        showModal(dialog.get(), action);
        return dialog;
    }
    // Read after the window has closed. Tab, Shift+Tab and OK set it; Cancel, Escape and the close
    // box leave it false.
    static bool success(IDispatch* dialog) { return callByName(dialog, "Success").toBool(); }
    // True only after Tab or Shift+Tab, which confirm like OK and also ask for the next chord.
    static bool didTab(IDispatch* dialog) { return callByName(dialog, "DidTab").toBool(); }
    static QPlainTextEdit* lyricBox(QDialog& form) { return child<QPlainTextEdit>(&form, "txtLyric"); }
};

} // namespace

TEST_F(LyricDialog, TabConfirmsAndAsksForTheNextChordOkOnlyConfirms) {
    // Each row names one way out and the two flags it must give. Every way out keeps the typed
    // text, so GetLyric answers "la-li" even when Success is false.
    const struct {
        const char* way;
        std::function<void(QDialog&)> leave;
        bool success;
        bool tab;
    } cases[] = {
        {"OK", [](QDialog& f) { click(&f, "btnOK"); }, true, false},
        {"Tab", [](QDialog& f) { QTest::keyClick(lyricBox(f), Qt::Key_Tab); }, true, true},
        {"Shift+Tab", [](QDialog& f) { QTest::keyClick(lyricBox(f), Qt::Key_Backtab, Qt::ShiftModifier); }, true, true},
        {"Cancel", [](QDialog& f) { click(&f, "btnCancel"); }, false, false},
        {"Escape", [](QDialog& f) { QTest::keyClick(lyricBox(f), Qt::Key_Escape); }, false, false},
        {"close box", [](QDialog& f) { f.close(); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        ComPtr<IDispatch> dialog = showFor("la", [&](QDialog& form) {
            // End moves the cursor past the given "la", so the typed "-li" lands after it whatever
            // the starting cursor position.
            QTest::keyClick(lyricBox(form), Qt::Key_End);
            QTest::keyClicks(lyricBox(form), "-li");
            c.leave(form);
        });
        EXPECT_EQ(success(dialog.get()), c.success);
        EXPECT_EQ(didTab(dialog.get()), c.tab);
        EXPECT_EQ(callByName(dialog.get(), "GetLyric").toString(), "la-li");
    }
}

TEST_F(LyricDialog, EnterStartsANewLineAndNeitherButtonTakesTheFocus) {
    ComPtr<IDispatch> dialog = showFor("", [](QDialog& form) {
        EXPECT_EQ(form.focusWidget(), lyricBox(form));
        QTest::keyClicks(lyricBox(form), "la");
        // Return adds a line break and leaves the window open, so the answer is "la\nli" rather
        // than a confirmed "la".
        QTest::keyClick(lyricBox(form), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        QTest::keyClicks(lyricBox(form), "li");
        // With no focus on either button, typing and Return keep going to the lyric box.
        EXPECT_EQ(child(&form, "btnOK")->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(child(&form, "btnCancel")->focusPolicy(), Qt::NoFocus);
        click(&form, "btnOK");
    });
    EXPECT_EQ(callByName(dialog.get(), "GetLyric").toString(), "la\nli");
}

// Tab on the first chord, Cancel on the second: the run stops there and
// the second chord keeps its lyric.
TEST_F(LyricDialog, CancelAfterATabEndsTheRun) {
    // Tab ends the first showing with both flags set, the way the run moves on to the next chord.
    ComPtr<IDispatch> first = showFor("one", [](QDialog& form) { QTest::keyClick(lyricBox(form), Qt::Key_Tab); });
    EXPECT_TRUE(success(first.get()) && didTab(first.get()));
    // The first object is released before the second showing, so the two runs never share one live
    // object.
    first.reset();
    ComPtr<IDispatch> second = showFor("two", [](QDialog& form) {
        QTest::keyClicks(lyricBox(form), "x");
        click(&form, "btnCancel");
    });
    EXPECT_FALSE(success(second.get()));
    EXPECT_FALSE(didTab(second.get()));
}

TEST_F(LyricDialog, EveryLyricWindowOpensWhereTheLastOneWasLeft) {
    // Nothing remembered yet: the top left corner of the screen.
    ComPtr<IDispatch> dialog = showFor("", [](QDialog& form) {
        // Positions traced: the first window opens at 0,0 and is left by OK at 123,45. The next
        // opens there and is closed at 200,100, which is not kept. The third opens at 123,45 again
        // and is left by Escape at 30,60, which the fourth then opens at.
        EXPECT_EQ(form.pos(), QPoint(0, 0));
        form.move(123, 45);
        click(&form, "btnOK");
    });
    dialog.reset();
    dialog = showFor("", [](QDialog& form) {
        EXPECT_EQ(form.pos(), QPoint(123, 45));
        form.move(200, 100);
        form.close(); // the close box remembers nothing
    });
    dialog.reset();
    dialog = showFor("", [](QDialog& form) {
        EXPECT_EQ(form.pos(), QPoint(123, 45));
        form.move(30, 60);
        QTest::keyClick(lyricBox(form), Qt::Key_Escape); // Cancel remembers, as OK does
    });
    dialog.reset();
    dialog = showFor("", [](QDialog& form) {
        EXPECT_EQ(form.pos(), QPoint(30, 60));
        click(&form, "btnOK");
    });
    dialog.reset();

    // Center remembers the middle of the screen for the lyric windows after it.
    ComPtr<IDispatch> centre = make("FORML");
    // Center is called on an object that is never shown, and it still sets where the next lyric
    // window opens.
    callByName(centre.get(), "Center");
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize window = formNamed("frmLyric")->size();
    // The expected spot is half the difference between screen and window size on each axis, using
    // integer division. For example, a 1920 x 1080 screen and a 400 x 300 window give (760, 390).
    const QPoint middle((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
    centre.reset();
    dialog = showFor("", [&](QDialog& form) {
        EXPECT_EQ(form.pos(), middle);
        click(&form, "btnOK");
    });
}

} // namespace ravelle::dialogs::test
