#pragma once
// The running app as the game sees it. Quit asks the active world to end the session (the
// session loop stops on the world's quit flag); it never ends the process. OpenURL only
// records the address: nothing is opened from here.

#include <string>
#include <vector>

#include "engine/render/PlatformTypes.h"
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

    // The phone's live answers (a world without a phone answers an Android phone on a local
    // network). Only the phone sets them: platform::Device connects itself with ConnectPhone.
    static NetworkReachability internetReachability();
    static RuntimePlatform platform();
    static bool isMobilePlatform();
    // Running in the editor: one of the editor platforms.
    static bool isEditor();
    static std::string version();
    static void SetVersion(std::string version);
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string identifier();
    static void SetIdentifier(std::string id);

    // Makes `phone` the source of the platform and reachability of `world`.
    static void ConnectPhone(World& world, PhoneSource phone);
};

}  // namespace engine
