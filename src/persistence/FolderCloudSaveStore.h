// The local saved-games store: each saved game is a file in a folder, written atomically.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/CloudSaveStore.h"

namespace blockhat {

// Saved game NAME lives in FOLDER/NAME (its data) and FOLDER/NAME.description. Names are letters,
// digits, '_' and '-' only, so a name can never reach outside the folder. The one local copy has
// no conflicts, so the strategy of an open has nothing to choose between.
class FolderCloudSaveStore : public CloudSaveStore {
  public:
    // isSignedIn asks the games service whether the player is signed in.
    FolderCloudSaveStore(std::string folder, std::function<bool()> isSignedIn);

    [[nodiscard]] bool IsAuthenticated() const override;
    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                             ConflictResolutionStrategy strategy,
                                             SavedGameCallback done) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataChange& change,
                      std::vector<std::uint8_t> data, SavedGameCallback done) override;

    // The stored data of a saved game, or nothing (for tools and tests).
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadData(const std::string& name) const;

  private:
    [[nodiscard]] static bool IsValidName(const std::string& name);
    [[nodiscard]] std::string DataPath(const std::string& name) const;
    [[nodiscard]] std::string DescriptionPath(const std::string& name) const;

    std::string folder_;
    std::function<bool()> isSignedIn_;
};

}  // namespace blockhat
