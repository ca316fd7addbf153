#pragma once
#include <cstdint>
#include <string>

// Host names to IPv4 addresses, through a resolver that tests replace, so
// that no test depends on, or asks, a name server.
namespace platform {

class HostResolver {
public:
    virtual ~HostResolver() = default;
    // Stores the first IPv4 address of host (network order) in address and
    // answers 0, or answers the lookup's socket error number (11001 when the
    // host is unknown).
    virtual int32_t resolve(const std::string& host, uint32_t& address) = 0;
};

// The system's resolver (getaddrinfo), unless a test installed another.
HostResolver& hostResolver();
// Installs a resolver (not owned); nullptr restores the system's.
void setHostResolver(HostResolver* resolver);

} // namespace platform
