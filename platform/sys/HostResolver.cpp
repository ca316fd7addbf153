/*
 * Hands out the process's host resolver: one built on getaddrinfo that asks only for IPv4 stream
 * addresses, unless setHostResolver installed another. The installed pointer is not owned, and
 * nullptr falls back to the system one.
 */
#include "platform/sys/HostResolver.h"

#include "platform/sys/SocketErrors.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace platform {

namespace {

class SystemResolver final : public HostResolver {
public:
    int32_t resolve(const std::string& host, uint32_t& address) override {
        // getaddrinfo reads a C string, so a name with an embedded NUL would be cut short and
        // looked up as another host; it is refused instead.
        if (host.find('\0') != std::string::npos) return WSAHOST_NOT_FOUND; // no name of the system's
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
        if (result != 0) return socketErrorFromLookup(result);
        if (!found) return WSANO_DATA;
        // Only the first result is used; AF_INET in the hints makes it a sockaddr_in.
        address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
        ::freeaddrinfo(found);
        return 0;
    }
};

HostResolver* installed = nullptr;

} // namespace

HostResolver& hostResolver() {
    static SystemResolver system;
    return installed ? *installed : system;
}

void setHostResolver(HostResolver* resolver) { installed = resolver; }

} // namespace platform
