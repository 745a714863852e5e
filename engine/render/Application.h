#pragma once
// The running app as the game sees it. Quit asks the active world to end the session (the
// session loop stops on the world's quit flag); it never ends the process. OpenURL only
// records the address: nothing is opened from here.

#include <string>
#include <vector>

#include "engine/render/RenderState.h"

namespace engine {

class Application {
  public:
    // The same value as Time's.
    static int targetFrameRate();
    static void SetTargetFrameRate(int rate);

    static void Quit();
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls();

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static bool isMobilePlatform();
    static bool isEditor();
    static void SetIsEditor(bool editor);
    static std::string version();
    static void SetVersion(std::string version);
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string identifier();
    static void SetIdentifier(std::string id);
};

}  // namespace engine
