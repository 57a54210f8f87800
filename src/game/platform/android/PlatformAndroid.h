// The phone back-end: calls the host activity's advertisement and back-key methods by name through JNI,
// sends analytics events to the host's analytics adapter class, and lets the host message the game through a
// native method it registers on the activity's class. Owned by the PlatformComponent; called on the main
// thread, which the host has attached to its Java VM.
//
// What the host provides, beside the six methods of the activity:
//   on the activity's class:  static native void SendGameMessage(String objectName, String method, String
//   argument) class pinfall.platform.Analytics, found through the activity's class loader:
//     static void Start(String appId, String channel, String version, java.util.HashMap properties)
//     static void Track(String eventName, java.util.HashMap properties)   (consumes the map before it
//     returns)
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "game/platform/IPlatform.h"

namespace GameMain {

// The host's Java VM and its activity, as the Android entry point has them.
struct AndroidHost {
    JavaVM* Vm = nullptr;
    jobject Activity = nullptr;  // valid until Init returns; the back-end keeps its own reference
};

class PlatformAndroid final : public IPlatform {
public:
    static constexpr const char* AnalyticsClassName = "pinfall.platform.Analytics";
    static constexpr const char* SendMessageMethod = "SendGameMessage";

    // The Android entry point installs its host once, before the game is built; the build's back-end takes
    // it.
    static void InstallHost(AndroidHost host);
    static AndroidHost InstalledHost();

    // postMessage must be safe from any thread: the host's messages come from its own threads.
    PlatformAndroid(AndroidHost host, MessageSender postMessage);
    ~PlatformAndroid() override;
    PlatformAndroid(const PlatformAndroid&) = delete;
    PlatformAndroid& operator=(const PlatformAndroid&) = delete;

    // Takes the activity, registers the message method, starts the analytics service with the build's
    // application id. What cannot be reached is logged as "Call java error : {0}"; start-up goes on, and the
    // calls that need it do nothing (and answer false).
    void Init() override;
    void ShowRewardAd(const std::string& tag) override;
    bool CanShowRewardAd() override;
    void ShowInteractionAd() override;
    bool BannerAdIsShow() override;
    void ShowBannerAd() override;
    void OnPressEscape() override;
    // Tracked as "#<name>" with every key as "#<key>"; whole numbers go as java.lang.Integer, text as String.
    void TrackEvent(std::string_view eventName, const EventProperties& properties) override;

    // "#" + arg: the analytics service's own events keep names without it.
    static std::string ReviseSymbol(std::string_view arg);

private:
    // The main thread's environment; none, logged, off a thread the VM knows.
    JNIEnv* Env() const;
    void TakeActivity(JNIEnv& env);
    void RegisterMessages(JNIEnv& env);
    void StartAnalytics(JNIEnv& env);
    void PrepareProperties(JNIEnv& env);
    // Calls the activity's method `name` with `signature` through call(env, method) in a local frame.
    template <class Call>
    void CallHost(const char* name, const char* signature, Call&& call);
    void CallHostVoid(const char* name);
    bool CallHostBoolean(const char* name);
    jobject JavaValue(JNIEnv& env, const EventValue& value) const;
    // Adds "#<key>" and the value to the scratch map; false when Java threw (still pending).
    bool PutProperty(JNIEnv& env, std::string_view key, const EventValue& value);

    AndroidHost m_Host;
    MessageSender m_PostMessage;
    jobject m_HostActivity = nullptr;  // global reference
    jclass m_Analytics = nullptr;      // global reference
    jmethodID m_Track = nullptr;
    jobject m_EventProperties = nullptr;  // global reference to a LinkedHashMap, reused by every event
    jmethodID m_Clear = nullptr;
    jmethodID m_Put = nullptr;
    jclass m_Integer = nullptr;  // global reference
    jmethodID m_IntegerValueOf = nullptr;
    std::string m_Name;  // scratch for the revised names
};

}  // namespace GameMain
