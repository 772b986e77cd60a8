// Network start-up from the base URL setting.
#include "net/LeaderboardNetwork.h"

#include "engine/Services.h"
#include "net/CmdLogin.h"
#include "net/CmdManager.h"
#include "net/CmdTop.h"
#include "net/HttpManager.h"

std::string LeaderboardNetwork::baseURL() {
    std::string url = engine::settings().getString(kSettingKey, "");
    if (url.empty())
        url = kDefaultURL;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// start() reads this setting when it builds the command URLs, so store a new address before
// calling it.
void LeaderboardNetwork::setBaseURL(const std::string& url) {
    engine::settings().setString(kSettingKey, url);
    engine::settings().flush();
}

void LeaderboardNetwork::start() {
    const std::string base = baseURL();
    CmdLogin::getInstance()->init(base + "/login");
    CmdTop::getInstance()->init(base + "/top");
    // Lives for the whole run, as the commands do.
    static CmdManager* manager = [] {
        // Built on the first call only; a repeated start() would otherwise add both commands again
        // and have each reply delivered twice.
        auto* m = new CmdManager;
        m->add(CmdLogin::getInstance());
        m->add(CmdTop::getInstance());
        return m;
    }();
    // Started after both commands have their URLs, which are also the keys the manager routes by.
    HttpManager::init();
    HttpManager::addCmdListener(manager);
}
