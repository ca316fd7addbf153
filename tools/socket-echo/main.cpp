// socket-echo [port]: listens on the port (7007 when none is given) and
// sends every text it receives back to its sender, through the Kivkit
// socket object and the Qt event loop. Try it with `nc 127.0.0.1 7007`.
#include "kivkit/IWinsockConnect.h"
#include "kivkit/KivkitGuids.h"
#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <map>

using com::ComPtr;
using com::IDispatch;

namespace {

ComPtr<com::EventSink> sinkFor(IDispatch* socket) {
    auto sink = com::EventSink::create(kivkit::DIID__WinsockConnectEvents);
    com::advise(socket, kivkit::DIID__WinsockConnectEvents, sink.get());
    return sink;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int port = argc > 1 ? std::atoi(argv[1]) : 7007;

    ComPtr<IDispatch> listener = com::createInstance(kivkit::kWinsockConnectVersionIndependentProgId);
    auto listenerEvents = sinkFor(listener.get());
    listenerEvents->on(kivkit::DISPID_Error, [](auto args) {
        std::printf("listener error %d\n", int(com::Variant(*args[0]).toLong()));
        QCoreApplication::exit(1);
    });

    // Each connection gets its own socket object, kept until its peer closes.
    std::map<IDispatch*, std::pair<ComPtr<IDispatch>, ComPtr<com::EventSink>>> connections;
    listenerEvents->on(kivkit::DISPID_ConnectionRequest, [&](auto args) {
        ComPtr<IDispatch> connection = com::createInstance(kivkit::kWinsockConnectVersionIndependentProgId);
        IDispatch* key = connection.get();
        auto events = sinkFor(key);
        events->on(kivkit::DISPID_DataReadyToRead, [key](auto) {
            const com::Variant text = com::callByName(key, "RawReceiveString");
            com::callByName(key, "SendString", text);
        });
        events->on(kivkit::DISPID_Closed, [&connections, key](auto) {
            std::printf("connection closed\n");
            connections.erase(key);
        });
        com::callByName(key, "Accept", com::Variant(*args[0]).toLong());
        connections.emplace(key, std::pair(std::move(connection), std::move(events)));
        std::printf("connection accepted\n");
    });

    com::callByName(listener.get(), "Listen", port);
    std::printf("echoing on port %d\n", port);
    std::fflush(stdout);
    return application.exec();
}
