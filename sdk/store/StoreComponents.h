#pragma once
// The store edition's components under their type names, with the fields their templates set.

namespace BrightArcade {

// Registers BASDK, BASDKConector, PurchaseControl, PayPanelLayout, Register and Example. Calling
// it again replaces the registrations.
void RegisterStoreComponents();

}  // namespace BrightArcade
