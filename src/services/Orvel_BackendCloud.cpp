#include "services/Orvel_Backend.h"
#include "services/MainThreadQueue.h"

// Placeholder until the document store lands: every request fails, answered on the main thread.
void Orvel_Backend::SaveData(std::string /*saveData*/, std::function<void(Result)> cb) {
    MainThreadQueue::Instance().Post([cb = std::move(cb)] {
        if (cb) cb(Result::Failed);
    });
}

void Orvel_Backend::LoadData(std::function<void(Result, std::string)> cb) {
    MainThreadQueue::Instance().Post([cb = std::move(cb)] {
        if (cb) cb(Result::Failed, "");
    });
}
