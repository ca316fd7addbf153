/*
 * Checks texts against the code page that documents store: the first text that does not fit is
 * named in one message, which is either raised as the invalid-call error or shown in a box.
 */
#include "velmora/editor/DocumentTexts.h"

#include "platform/lang/CodePage.h"
#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"
#include "velmora/services/clsLanguageChange.h"

namespace vl {

// Texts are tried in the order given; null when every text fits, and for an empty list.
const std::string* FirstTextOutsideCodePage(std::initializer_list<const std::string*> texts) {
    for (const std::string* text : texts)
        if (!platform::fitsCodePage(*text)) return text;
    return nullptr;
}

std::string TextOutsideCodePageMessage(const std::string& text) {
    return Translate("This text holds a character that a document cannot store:") + " " + text;
}

void RefuseTextsOutsideCodePage(std::initializer_list<const std::string*> texts) {
    if (const std::string* text = FirstTextOutsideCodePage(texts))
        platform::raiseError(platform::ErrInvalidCall, TextOutsideCodePageMessage(*text));
}

// True with no box when all fit; otherwise shows the message for the first misfit and returns
// false.
bool TextsFitCodePageOrSay(std::initializer_list<const std::string*> texts) {
    const std::string* text = FirstTextOutsideCodePage(texts);
    if (text) platform::msgBox(TextOutsideCodePageMessage(*text), platform::MbOk | platform::MbIconExclamation);
    return !text;
}

} // namespace vl
