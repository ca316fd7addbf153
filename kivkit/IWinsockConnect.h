#pragma once
#include "kivkit/KivkitGuids.h"
#include "platform/com/DualInterface.h"

#include <cstdint>
#include <string>

// The TCP socket object for automation clients: connects or listens,
// accepts, sends and receives text of one byte per character, and reports
// what happens on the connection through _WinsockConnectEvents. Every
// member answers S_OK; failures arrive as the Error event. A text sent
// waits, in order, until the socket takes it, and while it waits it counts
// against the memory budget in force when it was sent (a script machine's):
// a text that budget refuses is not sent, and the script stops as at any
// other overrun. A peer that closes in order may still read, so texts keep
// going to it after Closed. Once a send fails or the peer resets, what
// waits is dropped, and SendString raises Error with the socket's error
// number instead of sending.
namespace kivkit {

#define IWINSOCKCONNECT_MEMBERS(X)                                                                                     \
    X(HR_METHOD, 1, Connect, (const std::u16string& HostName, std::int32_t Port, std::int32_t* retVal))                \
    X(HR_METHOD, 2, SendString, (const std::u16string& tosend))                                                        \
    X(HR_METHOD, 3, RawReceiveString, (com::BSTR * retVal))                                                            \
    X(HR_METHOD, 4, Listen, (std::int32_t Port))                                                                       \
    X(HR_METHOD, 5, Accept, (std::int32_t RequestID))

class IWinsockConnect : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IWINSOCKCONNECT_MEMBERS)

protected:
    ~IWinsockConnect() = default;
};

// The events of _WinsockConnectEvents, by DISPID.
enum WinsockConnectEvent : com::DISPID {
    DISPID_Connected = 1,
    DISPID_Closed = 2,
    DISPID_DataReadyToRead = 3,
    DISPID_Error = 4, // errcode: a socket error number
    DISPID_ConnectionRequest = 5 // RequestID: the listening socket, for Accept
};

} // namespace kivkit

VELMORA_DECLARE_IID(kivkit::IWinsockConnect, kivkit::IID_IWinsockConnect)
