#pragma once
#include <initializer_list>
#include <string>

namespace vl {

// Texts a document stores pass one check before anything changes: a
// character the document's single-byte code page cannot hold would make
// every later save and undo snapshot fail.

// The first of the texts that a document cannot store; null when all fit.
const std::string* FirstTextOutsideCodePage(std::initializer_list<const std::string*> texts);
// What the user is told about such a text.
std::string TextOutsideCodePageMessage(const std::string& text);
// Raises the invalid-call error with that message for the first text that
// does not fit.
void RefuseTextsOutsideCodePage(std::initializer_list<const std::string*> texts);
// Shows that message for the first text that does not fit; true when all fit.
bool TextsFitCodePageOrSay(std::initializer_list<const std::string*> texts);

} // namespace vl
