// The game modes as the services know them, and their analytics names.
#include "services/GameModeName.h"

namespace blockhat {

std::string GetGameModeName(ServicesGameMode mode) {
    switch (mode) {
        case ServicesGameMode::CanRotate:
            return "rotate";
        case ServicesGameMode::Bomb:
            return "bomb";
        case ServicesGameMode::Hard:
            return "hard";
        case ServicesGameMode::DoubleCross:
            return "double_cross";
        case ServicesGameMode::DailyMode:
            return "daily_mode";
        case ServicesGameMode::TimeMode:
            return "time_mode";
        case ServicesGameMode::Classic:
        case ServicesGameMode::None:
            break;
    }
    return "classic";
}

}  // namespace blockhat
