#pragma once
#include "kivkit/IKIVForm.h"
#include "platform/com/DispatchObject.h"
#include "platform/ui/WindowOperations.h"

#include <optional>
#include <string>

// "KIVForm Class": a window wrapper that never makes or destroys a window.
// It works through the window operations in force (platform/ui).
namespace kivkit {

inline constexpr const char* kCaptionPrefix = "KIV - ";

class KIVForm final : public com::DispatchObject<KIVForm, IKIVForm, IKIVFormExtra> {
public:
    VELMORA_DUAL_OVERRIDES(IKIVFORM_MEMBERS)

    com::HRESULT SetExtraWidth(std::int32_t pixels) override;
    com::HRESULT GetExtraWidth(std::int32_t* pixels) override;

private:
    struct Size {
        std::int32_t width;
        std::int32_t height;
    };

    bool frozen() const { return freezeMode_ != 0; }
    // The wrapped window, while the number names one.
    platform::ui::WindowOperations* window() const;
    Size outerSize(platform::ui::WindowOperations& windows, std::int32_t w, std::int32_t h) const;
    void freezeWindow();
    void unfreezeWindow();

    std::int32_t hwnd_ = 0;
    std::int32_t freezeMode_ = 0;
    // The outer size a resize asked for while frozen.
    std::optional<Size> saved_;
    std::string caption_;
    std::int32_t extraWidth_ = 0;
};

} // namespace kivkit
