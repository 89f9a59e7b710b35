// Our online authentication: an anonymous user id of 28 letters and digits, made once and kept.
#pragma once

#include "services/OnlineAuthService.h"
#include "services/WorkerThread.h"

#include <string>
#include <string_view>

namespace blockhat {

class LocalOnlineAuth : public OnlineAuthService {
  public:
    // Stored text setting holding the id.
    static constexpr std::string_view KEY_USER_ID = "anonymous_user_id";
    static constexpr std::size_t USER_ID_LENGTH = 28;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    // The stored id, made and stored first if there is none (or the stored one is not a valid id).
    void SignInAnonymouslyAsync(std::function<void(AuthResult)> done) override;

    // A fresh random id: 28 characters from A-Z, a-z, 0-9.
    [[nodiscard]] static std::string MakeUserId();
    [[nodiscard]] static bool IsValidUserId(std::string_view id);

  private:
    // Declared last: joined first.
    WorkerThread worker_;
};

}  // namespace blockhat
