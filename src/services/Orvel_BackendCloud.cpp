/*
 * Saves and loads the player's data as one JSON document per user id. Each method first checks
 * what it can on the calling thread, then gives CloudConnection a job that talks to the store and
 * an answer that wraps the caller's callback. The job works only on captured copies of the id,
 * user and data. A request that fails the early checks goes to Refuse with the same answer, so the
 * callback is not called directly from here.
 */
#include <nlohmann/json.hpp>

#include <cstdio>

#include "core/GameUtil.h"
#include "engine/Log.h"
#include "platform/CloudCode.h"
#include "services/CloudConnection.h"
#include "services/Orvel_Backend.h"
#include "services/Orvel_SignIn.h"
#include "services/ServiceSetup.h"

namespace {

constexpr const char* kCollection = "SAVE_DATA";

// The device's local time, month/day/year and 24-hour time with seconds.
std::string LocalTimeText() {
    const DateTime::Civil c = GameUtil::GetDeviceNow().ToCivil();
    char text[32];
    // Fields are zero-padded, so month 3 prints as 03; with a four-digit year the text is 19
    // characters, well within the buffer.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour,
                  c.minute, c.second);
    return text;
}

// The document id for a request, or "" (logged) when there is none to use: never the not-signed-in "-", nor
// a development id that no store would take.
std::string DocumentId(const char* what) {
    std::string id = Orvel_SignIn::Instance().UserId();
    if (platform::cloud_code::IsValidId(id)) return id;
    engine::LogError(
        std::string("Cloud ") + what + ": " +
        (id == "-" ? std::string("not signed in") : "the user id is not usable as a document id"));
    return {};
}

size_t MaxBytes() {
    return static_cast<size_t>(ServiceSetup::Current().settings.cloud.maxDocumentBytes);
}

}  // namespace

void Orvel_Backend::SaveData(std::string saveData, std::function<void(Result)> cb) {
    // A save has no data to hand back, so the text is dropped. An empty callback is allowed.
    CloudConnection::Answer answer = [cb = std::move(cb)](Result result, std::string) {
        if (cb) cb(result);
    };
    CloudConnection& cloud = CloudConnection::Instance();
    const std::string id = DocumentId("save");
    if (id.empty()) return cloud.Refuse(std::move(answer));
    // Measures the raw data, before JSON escaping and the other fields add to it. LoadData applies
    // its limit to the extracted "Data" in the same way, so both sides compare the same size;
    // exactly the maximum is accepted.
    if (saveData.size() > MaxBytes()) {
        engine::LogError("Cloud save: the saved data is larger than " + std::to_string(MaxBytes()) +
                         " bytes");
        return cloud.Refuse(std::move(answer));
    }
    std::string document;
    // dump() throws when a string is not valid UTF-8, so data with broken bytes ends as a refused
    // request instead of an exception in the caller.
    try {
        // The ordered variant keeps the fields in the order they are set: UserID, Time, Data.
        nlohmann::ordered_json doc;
        doc["UserID"] = id;
        doc["Time"] = LocalTimeText();
        doc["Data"] = std::move(saveData);
        document = doc.dump();
    } catch (const std::exception& e) {
        engine::LogError(std::string("Cloud save: the document cannot be written: ") + e.what());
        return cloud.Refuse(std::move(answer));
    }
    // The shared pointer keeps this user alive for the job even if LogOut clears it meanwhile. It
    // is null when there is no backend sign-in, for example with a development id, and the store
    // is then given a null user.
    auto user = Orvel_SignIn::Instance().User();
    cloud.Request(
        [user, id, document = std::move(document)](platform::CloudDocumentStore& store) {
            const platform::CloudStatus status = store.Put(user.get(), kCollection, id, document);
            return std::pair{status == platform::CloudStatus::Ok ? Result::Success : Result::Failed,
                             std::string()};
        },
        std::move(answer));
}

void Orvel_Backend::LoadData(std::function<void(Result, std::string)> cb) {
    CloudConnection::Answer answer = [cb = std::move(cb)](Result result, std::string data) {
        if (cb) cb(result, std::move(data));
    };
    CloudConnection& cloud = CloudConnection::Instance();
    const std::string id = DocumentId("load");
    if (id.empty()) return cloud.Refuse(std::move(answer));
    auto user = Orvel_SignIn::Instance().User();
    // Read here and captured, so the job does not touch the settings.
    const size_t maxBytes = MaxBytes();
    cloud.Request(
        [user, id, maxBytes](platform::CloudDocumentStore& store) {
            std::pair<Result, std::string> failed{Result::Failed, ""};
            std::string text;
            const platform::CloudStatus status = store.Get(user.get(), kCollection, id, &text);
            if (status == platform::CloudStatus::NotFound) engine::LogInfo("Cloud load: no saved document");
            // A missing document ends here too, so the caller gets the same Failed for "no save
            // yet" as for an error; only the log tells them apart.
            if (status != platform::CloudStatus::Ok) return failed;
            // With exceptions turned off, broken text gives a discarded value. That is not an
            // object, so the check below rejects it together with valid JSON of the wrong shape.
            nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
            auto data = doc.is_object() ? doc.find("Data") : doc.end();
            if (!doc.is_object() || data == doc.end() || !data->is_string()) {
                engine::LogError("Cloud load: the document holds no saved data");
                return failed;
            }
            std::string saved = data->get<std::string>();
            if (saved.size() > maxBytes) {
                engine::LogError("Cloud load: the saved data is larger than " + std::to_string(maxBytes) +
                                 " bytes");
                return failed;
            }
            return std::pair{Result::Success, std::move(saved)};
        },
        std::move(answer));
}

void Orvel_Backend::ShutdownCloud() {
    // The connection goes first, because a sign-in job it runs uses members of Orvel_SignIn that
    // the second call resets.
    CloudConnection::Instance().Shutdown();
    Orvel_SignIn::Shutdown();
}
