// Facts about the device and the build that a support e-mail carries.
#include "services/DeviceInfo.h"

#include <sys/utsname.h>

#include <fmt/format.h>

#ifndef BLOCKHAT_VERSION
#define BLOCKHAT_VERSION "unknown"
#endif

namespace blockhat {

std::string DeviceModel() {
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return name.machine;
}

std::string OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return fmt::format("{} {}", name.sysname, name.release);
}

std::string AppVersion() {
    return BLOCKHAT_VERSION;
}

}  // namespace blockhat
