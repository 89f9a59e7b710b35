// Gives back scores and hat counts that named players lost, from the remote list "LostScoreList".
#pragma once

#include "core/GameMode.h"

#include <string>

namespace blockhat {

class GameData;

// The list is a JSON object {"users": [...]}; each entry names a "user_id" and is either a score entry
// ("game_mode", "is_hex", "start_score", optionally "highscore") or a hat entry ("magic_hats"; an entry
// with "magic_hats" is a hat entry whatever else it holds). A restore is marked in the stored settings
// with the value given back, so the same entry is not given twice; publishing a new value for the same
// player makes it count again. Text that is not such a document, and entries that lack their fields or
// hold values of the wrong kind, give nothing back: the game never stops over the list.
class LostScoreManager {
  public:
    // The stored key of the hat restore.
    static constexpr const char* KEY_MAGIC_HATS_LOST = "magic_hats_lost";

    // The player the list is matched against: the anonymous sign-in id once the sign-in has answered,
    // until then the configured default id. The sign-in answers on a worker thread, so both are locked.
    [[nodiscard]] static std::string userID();
    static void SetUserID(std::string id);
    // Back to the configured default id (a fresh start, and tests).
    static void ResetUserID();

    // A pending score entry of this player for the board kind and mode: the score to give back and the
    // best score to give back (0 when the entry names none). Both are 0 when the answer is false.
    [[nodiscard]] static bool CheckUserLostScore(bool isHex, GameMode gameMode, int& startScore,
                                                 int& highscore);
    // Stores the given-back score under GetKeyName, so that entry counts as done.
    static void MarkLostScoreSolved(bool isHex, GameMode gameMode, int startScore);
    // The stored value of a key; 0 when absent.
    [[nodiscard]] static int GetSavedScore(const std::string& key);
    // "square_" or "hex_" followed by the mode number in decimal ("square_1" for the square classic mode).
    [[nodiscard]] static std::string GetKeyName(bool isHex, GameMode gameMode);

    // A pending hat entry of this player: the first of its hat entries whose count differs from the
    // stored one. 0 when the answer is false.
    [[nodiscard]] static bool CheckUserLostMagicHats(int& magicHats);
    static void MarkLostMagicHatsSolved(int magicHats);
    [[nodiscard]] static int GetSavedMagicHats();

    // The hat restore the main menu runs when it starts: a pending count above the player's hats becomes
    // the hat count (hat counters refreshed: the running game's and every text tagged "TextNumHat") and
    // is marked done. A count not above the player's changes nothing and stays pending. Answers whether
    // hats were given back.
    static bool RestoreLostMagicHats(GameData& gameData);
    // The same on the shared settings record (what the main menu calls when it starts).
    static bool RestoreLostMagicHats();
};

}  // namespace blockhat
