/*
 * Builds a window whose only child, a plain text editor, fills it through a zero-margin vertical
 * layout.
 */
#include "velmora/shell/frmText.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vl {

frmText::frmText() {
    setObjectName("frmText");
    setWindowTitle("Text");
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("Text1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
}

} // namespace vl
