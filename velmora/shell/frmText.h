#pragma once
#include <QWidget>

class QPlainTextEdit;

// A plain window with one text box that fills it. Nothing in the program
// opens it.
namespace vl {

class frmText : public QWidget {
public:
    frmText();
    QPlainTextEdit* Text1() const { return text_; }

private:
    QPlainTextEdit* text_;
};

} // namespace vl
