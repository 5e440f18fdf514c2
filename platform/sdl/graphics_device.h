// Whether the machine has a graphics device GL could draw with. On a Linux desktop without
// one (no DRM device, no NVIDIA device: a virtual machine, a container, a display server in
// memory) GL can only rasterise on the processor, and the window draws with SDL's software
// renderer from the start, without loading GL at all. Elsewhere, and on Android, the answer
// is yes: whether GL draws on the processor is then asked of the driver itself (SdlApp).
#pragma once

namespace lh {

bool hasGraphicsDevice();

}  // namespace lh
