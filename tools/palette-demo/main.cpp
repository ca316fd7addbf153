// palette-demo: the tool palette in a window of its own, through its test
// host UCTest made by ProgID as any host makes it. The status line shows
// the palette's events; the host answers a click as the editor does, by
// choosing the tool, and turns to the page the navigator asks for. The
// language switch captions the palette in English or Dutch.
#include "ravelle/RavelleControls.h"
#include "ravelle/RavelleGuids.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"
#include "platform/ui/HostedWindow.h"
#include "platform/ui/QtApplication.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

namespace {

std::string textOf(const com::VARIANT* value) {
    com::Variant copy;
    com::VariantCopyInd(&copy, value);
    return copy.toString();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    com::ComPtr<com::IDispatch> host = com::createInstance(ravelle::kUCTestVersionIndependentProgId);
    QWidget* hostWindow = platform::ui::controlWindow(host.get());
    // UCTest has no members: the palette inside it is met through its window.
    auto palette =
        platform::ui::controlOfWindow(hostWindow->findChild<QWidget*>("UCFormChoice1")).as<ravelle::_UCFormChoice>();
    palette->put_MaxPageNr(12);

    QMainWindow frame;
    frame.setWindowTitle("Palette");
    frame.setCentralWidget(hostWindow);
    auto* language = new QComboBox;
    language->addItems({"ENG", "NL"});
    frame.addToolBar("Language")->addWidget(language);
    auto* status = new QLabel("Click a tool or turn a page");
    frame.statusBar()->addWidget(status);
    QObject::connect(language, &QComboBox::currentTextChanged,
                     [&](const QString& code) { palette->put_language(code.toStdString()); });

    auto sink = com::EventSink::create(ravelle::DIID___UCFormChoice);
    sink->on(ravelle::EventSelectImage, [&](std::span<com::VARIANT* const> args) {
        const std::string naam = textOf(args[0]);
        const std::string index = textOf(args[1]);
        status->setText(QString::fromStdString("SelectImage(\"" + naam + "\", " + index + ")"));
        palette->SelectItem(naam, std::stoi(index));
    });
    sink->on(ravelle::EventChangePage, [&](std::span<com::VARIANT* const> args) {
        status->setText(QString::fromStdString("ChangePage(" + textOf(args[0]) + ")"));
    });
    const com::DWORD cookie = com::advise(palette.get(), ravelle::DIID___UCFormChoice, sink.get());

    frame.resize(480, 300);
    frame.show();
    const int result = application.exec();
    com::unadvise(palette.get(), ravelle::DIID___UCFormChoice, cookie);
    frame.takeCentralWidget();
    return result;
}
