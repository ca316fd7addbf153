#pragma once
#include "kivkit/KivkitGuids.h"
#include "platform/com/DualInterface.h"

#include <cstdint>
#include <string>

// Places, sizes and captions a top-level window that the host made, and
// switches it into a full-screen freeze and back. The window is a number of
// the handle table; a number that names no window makes every member do
// nothing. Sizes are client sizes: the area below the menu bar, without the
// extra width (IKIVFormExtra) that the window carries beside it.
namespace kivkit {

#define IKIVFORM_MEMBERS(X)                                                                                            \
    X(PROPERTY, 1, hWnd, std::int32_t)                                                                                 \
    /* 0 normal; 1 frozen: frameless, on top, without menu, the whole screen. Any value but 0 counts as frozen. */     \
    X(PROPERTY, 2, FreezeMode, std::int32_t)                                                                           \
    /* Moves the window's corner without activating it; nothing while frozen. */                                       \
    X(METHOD, 3, MoveTo, void, (std::int32_t x, std::int32_t y))                                                       \
    /* Sizes the window for this client size; while frozen, the size waits for the end of the freeze. */               \
    X(METHOD, 4, Resize, void, (std::int32_t w, std::int32_t h))                                                       \
    /* The window's text is "KIV - " and the caption. */                                                               \
    X(PROPERTY, 5, Caption, std::string)                                                                               \
    X(METHOD, 6, CenterScreen, void, ())                                                                               \
    X(PROPERTY, 7, Width, std::int32_t)                                                                                \
    X(PROPERTY, 8, Height, std::int32_t)                                                                               \
    /* 1 with an extra width, else 0. */                                                                               \
    X(GETTER, 9, HasExtraWidth, std::int32_t)

class IKIVForm : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IKIVFORM_MEMBERS)

protected:
    ~IKIVForm() = default;
};

// A strip of the given width beside the client area: the window grows by
// it, the width reported stays that of the client area without it.
class IKIVFormExtra : public com::IUnknown {
public:
    virtual com::HRESULT SetExtraWidth(std::int32_t pixels) = 0;
    // E_FAIL without a place for the answer.
    virtual com::HRESULT GetExtraWidth(std::int32_t* pixels) = 0;

protected:
    ~IKIVFormExtra() = default;
};

} // namespace kivkit

VELMORA_DECLARE_IID(kivkit::IKIVForm, kivkit::IID_IKIVForm)
VELMORA_DECLARE_IID(kivkit::IKIVFormExtra, kivkit::IID_IKIVFormExtra)
