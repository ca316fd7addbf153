/*
 * Translates the errno values of socket calls and the result codes of getaddrinfo into the socket
 * error numbers of SocketError. socketErrorFromErrno gives each listed errno one number and folds
 * some pairs into one (EACCES and EPERM, EMFILE and ENFILE, ENOBUFS and ENOMEM, EPIPE and
 * ESHUTDOWN). socketErrorFromLookup maps lookup codes and passes EAI_SYSTEM on to the errno
 * mapping.
 */
#include "platform/sys/SocketErrors.h"

#include <cerrno>
#include <netdb.h>

namespace platform {

// Zero passes through, so a caller can map any result without testing for success first; an
// unlisted errno such as ENOENT gives WSASYSCALLFAILURE (10107).
int32_t socketErrorFromErrno(int error) {
    switch (error) {
    case 0: return 0;
    case EINTR: return WSAEINTR;
    case EBADF: return WSAENOTSOCK; // what the original answers for a number that is no socket
    case EACCES:
    case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE:
    case ENFILE: return WSAEMFILE;
    case EAGAIN: return WSAEWOULDBLOCK;
    case EINPROGRESS: return WSAEINPROGRESS;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EPFNOSUPPORT: return WSAEPFNOSUPPORT;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET: return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    // A write on a connection that has been shut down reports EPIPE, which reads the same as
    // ESHUTDOWN.
    case EPIPE:
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTDOWN: return WSAEHOSTDOWN;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    default: return WSASYSCALLFAILURE;
    }
}

int32_t socketErrorFromLookup(int result) {
    switch (result) {
    case 0: return 0;
    case EAI_NONAME: return WSAHOST_NOT_FOUND;
    case EAI_AGAIN: return WSATRY_AGAIN;
#ifdef EAI_NODATA
    case EAI_NODATA: return WSANO_DATA;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY: return WSANO_DATA;
#endif
    // EAI_SYSTEM leaves the cause in errno, so errno must still hold it here; ETIMEDOUT then gives
    // 10060.
    case EAI_SYSTEM: return socketErrorFromErrno(errno);
    // Codes such as EAI_FAIL or EAI_MEMORY give WSANO_RECOVERY (11003).
    default: return WSANO_RECOVERY;
    }
}

} // namespace platform
