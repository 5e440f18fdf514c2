// Application notifications on the desktop: the window loop (SdlApp) reports what SDL tells
// it (see DeviceAppEvents); keeping awake holds the screen saver off.
#pragma once

#include "platform/device_app_events.h"

namespace lh {

class SdlAppEvents : public DeviceAppEvents {
protected:
    void applyKeepAwake(bool on) override;
};

}  // namespace lh
