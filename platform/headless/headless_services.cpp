/*
 * Wires the headless services together; going on or offline changes the interface list before
 * listeners hear of it.
 */
#include "headless_services.h"

#include <utility>

namespace lh {

Headless::Headless(std::filesystem::path storeDirectory, std::ostream& messages)
    : stores(std::move(storeDirectory), messages) {}

void Headless::setOnline(bool on) {
    network.setOnline(on);
    app.networkChanged();
}

}  // namespace lh
