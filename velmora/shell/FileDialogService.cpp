/*
 * Puts Qt's file dialogs and a scripted test double behind one interface; both turn a cancel into
 * an empty optional.
 */
#include "velmora/shell/FileDialogService.h"

#include <QFileDialog>

namespace vl {

namespace {

std::optional<std::string> chosen(const QString& name) {
    // Qt answers an empty name on cancel, which becomes no choice.
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

} // namespace

std::optional<std::string> QtFileDialog::openFileName() {
    return chosen(QFileDialog::getOpenFileName(parent_, {}, {}, kFilter));
}

std::optional<std::string> QtFileDialog::saveFileName(const std::string& initialName) {
    return chosen(QFileDialog::getSaveFileName(parent_, {}, QString::fromStdString(initialName), kFilter, nullptr,
                                               QFileDialog::DontConfirmOverwrite));
}

std::optional<std::string> ScriptedFileDialog::next() {
    if (answers_.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedFileDialog::openFileName() {
    // Each request, open or save, is recorded before its answer is taken, even once the queue is
    // empty.
    requests_.push_back({false, {}});
    return next();
}

std::optional<std::string> ScriptedFileDialog::saveFileName(const std::string& initialName) {
    requests_.push_back({true, initialName});
    return next();
}

} // namespace vl
