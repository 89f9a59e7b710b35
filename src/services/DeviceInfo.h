// Facts about the device and the build that a support e-mail carries.
#pragma once

#include <string>

namespace blockhat {

// The machine's model (hardware name) and operating system with its release, as the system reports
// them; "unknown" when it does not.
[[nodiscard]] std::string DeviceModel();
[[nodiscard]] std::string OperatingSystem();
// This build's version ("0.1.0").
[[nodiscard]] std::string AppVersion();

}  // namespace blockhat
