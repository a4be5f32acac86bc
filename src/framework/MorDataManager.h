#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/MorCache.h"
#include "framework/MorData.h"
#include "framework/MorTable.h"
#include "platform/core/Event.h"

namespace Morva {

// The process-wide save store: typed values by text key, kept in memory and written as a whole to
// the save file only by Save(). Every operation loads the store on first use. Main thread only.
class MorDataManager {
public:
    static constexpr std::string_view FILE_NAME = "morva.data";

    // The save file in the application's persistent data folder.
    static std::string FilePath();
    // The tables, loaded on first use.
    static MorCache& Cache();

    // The save file as it was before the last save replaced it.
    static std::string PreviousFilePath();

    // Loads the store unless it is loaded. A file that cannot be read is kept aside under a new
    // name beside it (morva.data.damaged-N), the reason is logged, and the store goes on from the
    // previous save when that one reads, else from an empty store.
    static void Load();
    // Keeps the current save file as the previous one, then rewrites it whole from the tables
    // through a temporary file, so that a failed write leaves the old file whole. Returns false
    // (logged, SaveProblem set, SaveFailed raised) when it could not be written; the values in
    // memory stay as they are.
    static bool Save();
    // Why the last save failed; empty once a save succeeded.
    static const std::string& SaveProblem();
    // Raised with the reason each time a save fails, for the notice that tells the player.
    static stage::Event<const std::string&>& SaveFailed();
    // Deletes the save file and drops the tables; the next access starts from an empty store.
    static void Reset();
    // Drops the tables without touching the file, as a restart of the game would.
    static void Unload();
    // The JSON text of the current tables, as inside the save file.
    static std::string Dump();
    // The same text for the save file as it is on disk, without loading the store or moving a
    // damaged file: the empty store's text when there is no file, nullopt with the reason in
    // `whatIsWrong` when it cannot be read. For the command line's save dump.
    static std::optional<std::string> DumpSaveFile(std::string& whatIsWrong);

    static void SetInt(const std::string& key, std::int32_t val);
    static void SetBool(const std::string& key, bool val);
    static void SetLong(const std::string& key, std::int64_t val);
    static void SetString(const std::string& key, const std::string& val);
    static void SetFloat(const std::string& key, float val);
    // Stores the list object itself: later changes through `val` reach the file.
    static void SetIntList(const std::string& key, SharedIntList val);
    static void SetStringList(const std::string& key, SharedStringList val);

    // The stored value; when the key is absent, stores `defVal` under it and returns it.
    static std::int32_t GetInt(const std::string& key, std::int32_t defVal);
    static bool GetBool(const std::string& key, bool defVal);
    static std::int64_t GetLong(const std::string& key, std::int64_t defVal);
    static std::string GetString(const std::string& key, const std::string& defVal);
    static float GetFloat(const std::string& key, float defVal);
    // The stored list object, shared with the store; an absent key first gets a new empty list.
    static SharedIntList GetIntList(const std::string& key);
    static SharedStringList GetStringList(const std::string& key);

    template <typename T>
    static T GetVal(MorTable<T>& dic, const std::string& key, const T& def) {
        if (const T* stored = dic.Find(key)) {
            return *stored;
        }
        dic.Add(key, def);
        return def;
    }
};

}  // namespace Morva
