/*
 * Keeps one process-wide ServiceSetup and resolves its file settings to paths. Install overwrites
 * that same object, so a reference obtained from Current shows the new values afterwards.
 */
#include "services/ServiceSetup.h"

namespace {

ServiceSetup& Installed() {
    static ServiceSetup setup;
    return setup;
}

// With data folder "/data", an empty setting gives "/data/analytics.jsonl", while "/tmp/a" is kept
// as it is.
std::filesystem::path InDataDir(const std::filesystem::path& dataDir, const std::string& setting,
                                const char* fallback) {
    std::filesystem::path file =
        setting.empty() ? std::filesystem::path(fallback) : std::filesystem::path(setting);
    return file.is_absolute() ? file : dataDir / file;
}

}  // namespace

std::filesystem::path ServiceSetup::RemoteConfigFile() const {
    return InDataDir(dataDir, settings.backend.remoteConfigFile, "remote_config.json");
}

std::filesystem::path ServiceSetup::EventLogFile() const {
    return InDataDir(dataDir, settings.analytics.logFile, "analytics.jsonl");
}

void ServiceSetup::Install(ServiceSetup setup) {
    Installed() = std::move(setup);
}

const ServiceSetup& ServiceSetup::Current() {
    return Installed();
}
