// The cloud copy's saved-games store on top of the games service's own saved games.
#pragma once

#include <memory>

#include "persistence/CloudSaveStore.h"
#include "services/GamesService.h"

namespace blockhat {

// Opening needs a signed-in player; a commit writes the bytes as the games service's saved game of that
// name. The games service keeps one copy, so there is no conflict to resolve.
class GamesServiceSaveStore : public CloudSaveStore {
  public:
    explicit GamesServiceSaveStore(std::shared_ptr<GamesService> games);

    [[nodiscard]] bool IsAuthenticated() const override;
    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                             ConflictResolutionStrategy strategy,
                                             SavedGameCallback done) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataChange& change,
                      std::vector<std::uint8_t> data, SavedGameCallback done) override;

  private:
    std::shared_ptr<GamesService> games_;
};

}  // namespace blockhat
