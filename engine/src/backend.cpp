// What a backend shows around the game when nobody looks: the log, and never a wait.
#include "engine/backend.h"

#include "engine/log.h"

namespace engine {

void Backend::showMessage(Notice, const std::string& title, const std::string& text) {
    log("%s: %s", title.c_str(), text.c_str());
}

bool Backend::askYesNo(const std::string& title, const std::string& question) {
    log("%s: \"%s\" cannot be asked here; taken as no", title.c_str(), question.c_str());
    return false;
}

void Backend::setBusy(bool, const std::string&) {}

}  // namespace engine
