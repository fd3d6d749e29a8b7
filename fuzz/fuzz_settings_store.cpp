// Feeds bytes to the settings loader: as a whole settings file when they start with '{', otherwise as the data
// inside a well-formed file.
#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::log::ScopedSink quiet(std::make_shared<eng::log::MemorySink>());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = "/fuzz/settings.json";
    auto fs = std::make_shared<eng::MemoryFileSystem>();
    fs->Put(file,
            !bytes.empty() && bytes[0] == '{' ? bytes : eng::AtomicFile::Encode(eng::SettingsStore::kFormat, 1, bytes));

    eng::SettingsStore settings(file, fs);
    (void)settings.GetInt("haptics", 1);
    (void)settings.GetFloat("haptics", 1.0f);
    (void)settings.GetString("haptics", "");
    settings.SetInt("fuzz", 1);
    if (settings.Flush() && eng::SettingsStore(file, fs).GetInt("fuzz", 0) != 1) {
        __builtin_trap();
    }
    return 0;
}
