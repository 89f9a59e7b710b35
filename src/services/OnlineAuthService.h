// The online authentication service as the game sees it: the platform check and anonymous sign-in.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace blockhat {

enum class DependencyStatus { Available, UnavailableOther };

struct AuthUser {
    std::string userId;
    std::string displayName;
};

enum class AuthOutcome { Succeeded, Failed, Cancelled };

struct AuthResult {
    AuthOutcome outcome = AuthOutcome::Failed;
    std::optional<AuthUser> user;
    std::string error;
};

// Both continuations run on a worker thread of the service, not on the main thread: they may only set
// plain values (the user id) and write log lines.
class OnlineAuthService {
  public:
    virtual ~OnlineAuthService() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SignInAnonymouslyAsync(std::function<void(AuthResult)> done) = 0;
};

}  // namespace blockhat
