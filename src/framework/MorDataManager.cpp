/*
 * Holds one set of typed tables for the whole process and moves it to and from the save file as a
 * whole. Getters, setters, Dump() and Save() reach the tables through Cache(), which loads them
 * first, so callers need no set-up call. Loading tries the save file, then the previous one, then
 * settles for an empty store, so it ends with tables in place. Once loaded, a get or set works in
 * memory, and Save() carries the result to disk. The tables, the last save problem and the failure
 * event are function-local statics used without locking.
 */
#include "framework/MorDataManager.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "framework/MorSaveFile.h"
#include "platform/core/Application.h"
#include "platform/core/Assert.h"
#include "platform/core/DamagedFile.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace Morva {
namespace {

namespace fs = std::filesystem;

// The loaded tables, or nothing while the store is not loaded.
std::optional<MorCache>& LoadedCache() {
    // An empty optional means "not loaded", which is different from loaded tables without entries.
    static std::optional<MorCache> cache;
    return cache;
}

// Keeps an unreadable save file aside so the store that replaces it never overwrites what the
// player had; says what became of it.
std::string KeepDamagedSave(const std::string& path, const std::string& whatIsWrong) {
    // The returned text ends in a semicolon because Load() appends how the game goes on.
    const std::string problem = "The save file " + path + " cannot be read: " + whatIsWrong + ". ";
    std::string error;
    if (const auto kept = stage::KeepDamagedFile(path, error)) {
        return problem + "It is kept as " + *kept + ";";
    }
    return problem + "It could not be kept aside (" + error + ");";
}

// The store in the file at `path`; an empty store when there is none.
std::optional<MorCache> ReadFile(const std::string& path, std::string& whatIsWrong) {
    std::error_code error;
    // A missing file is a normal first start and gives an empty store. If the check itself fails,
    // the read is still tried, and the check's error becomes the reason should that fail too.
    if (!fs::exists(path, error) && !error) {
        return MorCache();
    }
    const auto bytes = stage::ReadWholeFile(path);
    if (!bytes) {
        whatIsWrong = error ? error.message() : std::string("it cannot be opened");
        return std::nullopt;
    }
    return MorSaveFile::Read(*bytes, whatIsWrong);
}

std::string& LastSaveProblem() {
    static std::string problem;
    return problem;
}

// The new list goes into the table before it is returned, so what the caller adds to it is part of
// the next save.
template <typename List>
std::shared_ptr<List> GetList(MorTable<std::shared_ptr<List>>& table, const std::string& key) {
    if (const auto* stored = table.Find(key)) {
        return *stored;
    }
    auto list = std::make_shared<List>();
    table.Add(key, list);
    return list;
}

}  // namespace

std::string MorDataManager::FilePath() {
    return stage::JoinPath(stage::Application::PersistentDataPath(), FILE_NAME);
}

std::string MorDataManager::PreviousFilePath() {
    return FilePath() + ".previous";
}

MorCache& MorDataManager::Cache() {
    Load();
    return *LoadedCache();
}

void MorDataManager::Load() {
    std::optional<MorCache>& cache = LoadedCache();
    if (cache) {
        return;
    }
    const std::string path = FilePath();
    std::string whatIsWrong;
    std::error_code error;
    cache = ReadFile(path, whatIsWrong);
    if (cache) {
        return;
    }
    const std::string problem = KeepDamagedSave(path, whatIsWrong);
    const std::string previous = PreviousFilePath();
    std::string previousWrong;
    // ReadFile() gives an empty store for a missing file, so without this check a missing previous
    // save would be logged as one the game goes on from.
    if (fs::exists(previous, error)) {
        cache = ReadFile(previous, previousWrong);
    }
    if (cache) {
        stage::Log::Error(problem + " the game goes on from the previous save " + previous + ".");
    } else {
        stage::Log::Error(problem + " the game goes on with an empty store.");
        // Cache() dereferences the optional without a test, so Load() must not return while it is
        // empty.
        cache.emplace();
    }
}

bool MorDataManager::Save() {
    const MorCache& cache = Cache();
    const std::string path = FilePath();
    // The file about to be replaced becomes the previous generation, written whole before the new
    // one, so a kill at any moment leaves both readable.
    if (const auto current = stage::ReadWholeFile(path)) {
        // With no readable current file this is skipped, and an older previous save stays in
        // place.
        stage::WriteFileAtomically(PreviousFilePath(), *current);
    }
    std::string whatIsWrong;
    if (!stage::WriteFileAtomically(path, MorSaveFile::Write(cache), &whatIsWrong)) {
        // Set before the event is raised, so a handler that calls SaveProblem() sees this failure
        // and not the one before.
        LastSaveProblem() = whatIsWrong;
        SaveFailed().Invoke(whatIsWrong);
        return false;
    }
    LastSaveProblem().clear();
    return true;
}

const std::string& MorDataManager::SaveProblem() {
    return LastSaveProblem();
}

stage::Event<const std::string&>& MorDataManager::SaveFailed() {
    static stage::Event<const std::string&> event;
    return event;
}

void MorDataManager::Reset() {
    // The previous save goes too, or a later unreadable save file would bring the old progress
    // back. A file that does not exist is no error for fs::remove.
    for (const std::string& path : {FilePath(), PreviousFilePath()}) {
        std::error_code error;
        fs::remove(path, error);
        if (error) {
            stage::Log::Error("Could not delete the save file " + path + ": " + error.message());
        }
    }
    Unload();
}

void MorDataManager::Unload() {
    // Unsaved changes are lost, and references obtained from Cache() dangle. Lists that callers
    // still hold stay alive but no longer belong to the store.
    LoadedCache().reset();
}

std::string MorDataManager::Dump() {
    return Cache().Serialize().ToJson();
}

std::optional<std::string> MorDataManager::DumpSaveFile(std::string& whatIsWrong) {
    // Calls ReadFile() directly because Load() would fill the shared tables and move a damaged
    // file aside.
    const auto cache = ReadFile(FilePath(), whatIsWrong);
    if (!cache) {
        return std::nullopt;
    }
    return cache->Serialize().ToJson();
}

void MorDataManager::SetInt(const std::string& key, std::int32_t val) {
    Cache().intTable.Set(key, val);
}
void MorDataManager::SetBool(const std::string& key, bool val) {
    Cache().boolTable.Set(key, val);
}
void MorDataManager::SetLong(const std::string& key, std::int64_t val) {
    Cache().longTable.Set(key, val);
}
void MorDataManager::SetString(const std::string& key, const std::string& val) {
    Cache().stringTable.Set(key, val);
}
void MorDataManager::SetFloat(const std::string& key, float val) {
    Cache().floatTable.Set(key, val);
}
void MorDataManager::SetIntList(const std::string& key, SharedIntList val) {
    STAGE_ASSERT(val != nullptr, "a stored list must exist");
    Cache().intListTable.Set(key, std::move(val));
}
void MorDataManager::SetStringList(const std::string& key, SharedStringList val) {
    STAGE_ASSERT(val != nullptr, "a stored list must exist");
    Cache().stringListTable.Set(key, std::move(val));
}

// The first default sticks: on an absent key, GetInt(key, 3) stores 3, and a later GetInt(key, 5)
// returns 3.
std::int32_t MorDataManager::GetInt(const std::string& key, std::int32_t defVal) {
    return GetVal(Cache().intTable, key, defVal);
}
bool MorDataManager::GetBool(const std::string& key, bool defVal) {
    return GetVal(Cache().boolTable, key, defVal);
}
std::int64_t MorDataManager::GetLong(const std::string& key, std::int64_t defVal) {
    return GetVal(Cache().longTable, key, defVal);
}
std::string MorDataManager::GetString(const std::string& key, const std::string& defVal) {
    return GetVal(Cache().stringTable, key, defVal);
}
float MorDataManager::GetFloat(const std::string& key, float defVal) {
    return GetVal(Cache().floatTable, key, defVal);
}
SharedIntList MorDataManager::GetIntList(const std::string& key) {
    return GetList(Cache().intListTable, key);
}
SharedStringList MorDataManager::GetStringList(const std::string& key) {
    return GetList(Cache().stringListTable, key);
}

}  // namespace Morva
