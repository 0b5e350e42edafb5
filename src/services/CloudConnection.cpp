/*
 * Runs store work on a worker thread and brings each outcome back to the main thread by id.
 * Request puts the answer in a table, the worker posts the outcome to MainThreadQueue, and Settle
 * takes the entry out and calls it. PollInput settles entries whose deadline has passed through
 * the same path, so whichever comes first removes the entry and the other finds nothing. The table
 * needs no lock because the worker carries only the id and the outcome.
 */
#include "services/CloudConnection.h"

#include <charconv>
#include <vector>

#include "engine/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "platform/CloudHttpStore.h"
#include "platform/CloudSqliteStore.h"
#include "platform/CloudWorker.h"
#include "services/MainThreadQueue.h"
#include "services/ServiceSetup.h"

namespace {

// The shortest exact form, independent of locale: 2.5 gives "2.5" and 10.0 gives "10".
std::string Seconds(double seconds) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, seconds);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

CloudConnection& CloudConnection::Instance() {
    static CloudConnection connection;
    return connection;
}

CloudConnection::CloudConnection() {
    // Joins the frame loop after the queue, so an answer that arrived counts before its deadline is checked.
    MainThreadQueue::Instance();
    engine::Runtime::AddSystem(this);
}

platform::CloudWorker& CloudConnection::Worker() {
    // Settings are read only when a worker is made. Later changes to the address or file take
    // effect after Shutdown, when the next use builds a new one.
    if (!worker_) {
        const ServiceSetup& setup = ServiceSetup::Current();
        const ServiceSettings::Cloud& cloud = setup.settings.cloud;
        std::unique_ptr<platform::CloudDocumentStore> store;
        if (!cloud.serverAddress.empty()) {
            engine::LogInfo("Cloud documents on the server " + cloud.serverAddress);
            store = std::make_unique<platform::CloudHttpStore>(cloud.serverAddress, cloud.deadlineSeconds);
        } else {
            std::filesystem::path file(cloud.documentFile.empty() ? "cloud.db" : cloud.documentFile);
            if (!file.is_absolute()) file = setup.dataDir / file;
            store = std::make_unique<platform::CloudSqliteStore>(file);
        }
        worker_ = std::make_unique<platform::CloudWorker>(std::move(store));
    }
    return *worker_;
}

void CloudConnection::Request(Work work, Answer answer) {
    const long long id = nextId_++;
    // The deadline is set before the work is submitted, so time spent waiting behind other work
    // counts toward it.
    const double deadline =
        engine::Time::unscaledTime() + ServiceSetup::Current().settings.cloud.deadlineSeconds;
    pending_.emplace(id, Pending{deadline, std::move(answer)});
    Worker().Submit([this, id, work = std::move(work)](platform::CloudDocumentStore& store) {
        std::pair<Result, std::string> outcome{Result::Failed, ""};
        // A throw becomes a failed outcome here, so the post below still happens and the caller
        // need not wait for the deadline.
        try {
            outcome = work(store);
        } catch (const std::exception& e) {
            engine::LogError(std::string("Cloud request failed: ") + e.what());
            outcome = {Result::Failed, ""};
        } catch (...) {
            engine::LogError("Cloud request failed");
            outcome = {Result::Failed, ""};
        }
        MainThreadQueue::Instance().Post([this, id, outcome = std::move(outcome)]() mutable {
            Settle(id, outcome.first, std::move(outcome.second));
        });
    });
}

// Goes through the table and the queue without touching Worker(), so a refusal does not create the
// store.
void CloudConnection::Refuse(Answer answer) {
    const long long id = nextId_++;
    const double deadline =
        engine::Time::unscaledTime() + ServiceSetup::Current().settings.cloud.deadlineSeconds;
    pending_.emplace(id, Pending{deadline, std::move(answer)});
    MainThreadQueue::Instance().Post([this, id] { Settle(id, Result::Failed, ""); });
}

void CloudConnection::Run(std::function<void(platform::CloudDocumentStore&)> work) {
    // There is no table entry for this work, so it has no deadline and PendingCount does not
    // include it.
    Worker().Submit(std::move(work));
}

void CloudConnection::Settle(long long id, Result result, std::string data) {
    auto it = pending_.find(id);
    if (it == pending_.end()) {
        engine::LogInfo("Cloud answer after its deadline; dropped");
        return;
    }
    // Out of the table before the call, so a request made inside the answer is a new one.
    Answer answer = std::move(it->second.answer);
    pending_.erase(it);
    if (answer) answer(result, std::move(data));
}

void CloudConnection::PollInput() {
    if (pending_.empty()) return;
    const double now = engine::Time::unscaledTime();
    // Ids are collected first because Settle erases entries and an answer may add new ones, which
    // must not happen while the table is being walked.
    std::vector<long long> late;
    for (const auto& [id, p] : pending_)
        if (p.deadline < now) late.push_back(id);
    for (long long id : late) {
        // An answer called earlier in this loop may have run Shutdown and emptied the table.
        if (!pending_.contains(id)) continue;
        engine::LogError("Cloud request not answered within " +
                         Seconds(ServiceSetup::Current().settings.cloud.deadlineSeconds) + " s");
        Settle(id, Result::Failed, "");
    }
}

void CloudConnection::WaitIdle() {
    if (worker_) worker_->WaitIdle();
}

void CloudConnection::Shutdown() {
    if (worker_) {
        worker_->Stop();
        worker_.reset();
    }
    // The remaining answers are destroyed without being called.
    pending_.clear();
}
