/*
 * Connects the game and its Android host over JNI in both directions. Init has to run first: it
 * takes a global reference to the activity, registers the native message method, starts analytics
 * and builds one reusable property map. Later calls test these cached references and do nothing
 * where one is missing, so a failed step disables just what depends on it. Calls into Java end by
 * logging and clearing a pending exception. Host messages enter through a free function that
 * reaches the live object by a mutex-guarded pointer.
 */
#include "game/platform/android/PlatformAndroid.h"

#include <initializer_list>
#include <mutex>
#include <variant>

#include "engine/Log.h"

namespace GameMain {
namespace {

constexpr jint JniVersion = JNI_VERSION_1_6;
constexpr const char* AnalyticsAppId = PINFALL_ANALYTICS_APP_ID;
constexpr const char* SendMessageSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* StartSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/util/HashMap;)V";
constexpr const char* TrackSignature = "(Ljava/lang/String;Ljava/util/HashMap;)V";

AndroidHost s_InstalledHost;

// The live back-end's way into the game; the native method runs on whatever thread the host calls it from.
std::mutex s_ReceiverMutex;
// Points into a live object's m_PostMessage, so it has to be cleared under the mutex before that
// member is destroyed.
const MessageSender* s_Receiver = nullptr;

// Local references made inside are freed with it: the main loop never returns to Java to free them.
class LocalFrame {
public:
    // A failed push leaves no frame to pop; popping anyway would free the caller's frame.
    LocalFrame(JNIEnv& env, jint capacity) : m_Env(env), m_Pushed(env.PushLocalFrame(capacity) == 0) {}
    ~LocalFrame() {
        if (m_Pushed) m_Env.PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv& m_Env;
    bool m_Pushed;
};

void LogJavaError(std::string_view what) {
    Engine::Log::Error("Call java error : {0}", what);
}

std::string ToString(JNIEnv& env, jstring text) {
    if (!text) return {};
    const char* chars = env.GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string result(chars);
    env.ReleaseStringUTFChars(text, chars);
    return result;
}

// Calls toString on the throwable, so the pending exception must already be cleared. If toString
// throws too, that exception is cleared and a fixed text is returned. The result is a C++ copy
// that outlives the local frame.
std::string Describe(JNIEnv& env, jthrowable error) {
    LocalFrame frame(env, 4);
    jmethodID toString =
        env.GetMethodID(env.FindClass("java/lang/Throwable"), "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env.CallObjectMethod(error, toString));
    if (!env.ExceptionCheck()) return ToString(env, text);
    env.ExceptionClear();
    return "an exception that cannot describe itself";
}

// Logs and clears a pending Java exception; true when there was one. Nothing else may be called on the
// environment while one is pending.
bool ReportJavaError(JNIEnv& env) {
    if (!env.ExceptionCheck()) return false;
    // The reference is taken before the clear, which drops the pending exception; Describe can
    // then make its own calls.
    jthrowable error = env.ExceptionOccurred();
    env.ExceptionClear();
    LogJavaError(Describe(env, error));
    env.DeleteLocalRef(error);
    return true;
}

void JNICALL SendGameMessage(JNIEnv* env, jclass, jstring objectName, jstring method, jstring argument) {
    const std::string object = ToString(*env, objectName);
    const std::string name = ToString(*env, method);
    const std::string text = ToString(*env, argument);
    // Held through the callback, so the destructor waits for a running message to finish. The
    // mutex is not recursive: a receiver must not destroy the back-end or call Init from here.
    std::lock_guard lock(s_ReceiverMutex);
    if (s_Receiver && *s_Receiver) (*s_Receiver)(object, name, text);
}

}  // namespace

void PlatformAndroid::InstallHost(AndroidHost host) {
    s_InstalledHost = host;
}

AndroidHost PlatformAndroid::InstalledHost() {
    return s_InstalledHost;
}

std::string PlatformAndroid::ReviseSymbol(std::string_view arg) {
    std::string revised = "#";
    revised += arg;
    return revised;
}

PlatformAndroid::PlatformAndroid(AndroidHost host, MessageSender postMessage)
    : m_Host(host), m_PostMessage(std::move(postMessage)) {}

PlatformAndroid::~PlatformAndroid() {
    {
        std::lock_guard lock(s_ReceiverMutex);
        // Another back-end may have registered since; its pointer must stay.
        if (s_Receiver == &m_PostMessage) s_Receiver = nullptr;
    }
    JNIEnv* env = Env();
    if (!env) return;
    for (jobject global :
         std::initializer_list<jobject>{m_HostActivity, m_Analytics, m_EventProperties, m_Integer})
        if (global) env->DeleteGlobalRef(global);
}

JNIEnv* PlatformAndroid::Env() const {
    JNIEnv* env = nullptr;
    // GetEnv looks up the calling thread's environment and attaches nothing, so an unattached
    // thread gets null.
    if (!m_Host.Vm || m_Host.Vm->GetEnv(reinterpret_cast<void**>(&env), JniVersion) != JNI_OK) return nullptr;
    return env;
}

void PlatformAndroid::Init() {
    JNIEnv* env = Env();
    if (!env) {
        LogJavaError("this thread has no Java VM");
        return;
    }
    // Spans the whole start-up. Without errors it holds eleven local references: one from the
    // messages, seven from analytics, three from the properties. What must last is kept as global
    // references and method ids.
    LocalFrame frame(*env, 16);
    TakeActivity(*env);
    if (m_HostActivity) {
        RegisterMessages(*env);
        StartAnalytics(*env);
    }
    PrepareProperties(*env);
}

void PlatformAndroid::TakeActivity(JNIEnv& env) {
    if (!m_Host.Activity) return LogJavaError("there is no host activity");
    m_HostActivity = env.NewGlobalRef(m_Host.Activity);
}

void PlatformAndroid::RegisterMessages(JNIEnv& env) {
    const JNINativeMethod method{const_cast<char*>(SendMessageMethod),
                                 const_cast<char*>(SendMessageSignature),
                                 reinterpret_cast<void*>(&SendGameMessage)};
    // The receiver is set only once the VM has bound the method; a failed registration leaves an
    // exception for the report below.
    if (env.RegisterNatives(env.GetObjectClass(m_HostActivity), &method, 1) == JNI_OK) {
        std::lock_guard lock(s_ReceiverMutex);
        s_Receiver = &m_PostMessage;
    }
    ReportJavaError(env);
}

void PlatformAndroid::StartAnalytics(JNIEnv& env) {
    // Through the activity's class loader: a thread the host attached itself sees only the system's classes.
    jclass classClass = env.FindClass("java/lang/Class");
    jmethodID getClassLoader = env.GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env.CallObjectMethod(env.GetObjectClass(m_HostActivity), getClassLoader);
    if (ReportJavaError(env)) return;
    if (!loader) return LogJavaError("the host activity has no class loader");
    jmethodID loadClass = env.GetMethodID(env.FindClass("java/lang/ClassLoader"), "loadClass",
                                          "(Ljava/lang/String;)Ljava/lang/Class;");
    auto analytics =
        static_cast<jclass>(env.CallObjectMethod(loader, loadClass, env.NewStringUTF(AnalyticsClassName)));
    // Each result is checked before the next step, because a failed lookup returns null with an
    // exception pending and neither may be carried into another call.
    if (ReportJavaError(env)) return;
    jmethodID start = env.GetStaticMethodID(analytics, "Start", StartSignature);
    if (ReportJavaError(env)) return;
    jmethodID track = env.GetStaticMethodID(analytics, "Track", TrackSignature);
    if (ReportJavaError(env)) return;
    // No channel, no game version, no extra properties.
    env.CallStaticVoidMethod(analytics, start, env.NewStringUTF(AnalyticsAppId), nullptr, nullptr, nullptr);
    if (ReportJavaError(env)) return;
    // Stored only after Start returned without an exception: TrackEvent takes a non-null
    // m_Analytics to mean that the service runs and m_Track is set.
    m_Analytics = static_cast<jclass>(env.NewGlobalRef(analytics));
    m_Track = track;
}

void PlatformAndroid::PrepareProperties(JNIEnv& env) {
    // Linked, so the service sees the pairs in the order they were added.
    jclass map = env.FindClass("java/util/LinkedHashMap");
    m_EventProperties = env.NewGlobalRef(env.NewObject(map, env.GetMethodID(map, "<init>", "()V")));
    m_Clear = env.GetMethodID(map, "clear", "()V");
    m_Put = env.GetMethodID(map, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    jclass integer = env.FindClass("java/lang/Integer");
    // A method id is valid while its class stays loaded. This reference keeps Integer's alive, and
    // the map object keeps its own class.
    m_Integer = static_cast<jclass>(env.NewGlobalRef(integer));
    m_IntegerValueOf = env.GetStaticMethodID(integer, "valueOf", "(I)Ljava/lang/Integer;");
    ReportJavaError(env);
}

template <class Call>
void PlatformAndroid::CallHost(const char* name, const char* signature, Call&& call) {
    JNIEnv* env = Env();
    if (!env || !m_HostActivity) return;
    LocalFrame frame(*env, 4);
    // Looked up anew on each call. If the activity lacks the method, the id is null and a
    // NoSuchMethodError is pending, so the call is skipped and the report below logs and clears
    // it.
    jmethodID method = env->GetMethodID(env->GetObjectClass(m_HostActivity), name, signature);
    if (method) call(*env, method);
    ReportJavaError(*env);
}

void PlatformAndroid::CallHostVoid(const char* name) {
    CallHost(name, "()V",
             [this](JNIEnv& env, jmethodID method) { env.CallVoidMethod(m_HostActivity, method); });
}

bool PlatformAndroid::CallHostBoolean(const char* name) {
    // Stays false when CallHost returns early or finds no method.
    jboolean answer = JNI_FALSE;
    CallHost(name, "()Z",
             [&](JNIEnv& env, jmethodID method) { answer = env.CallBooleanMethod(m_HostActivity, method); });
    return answer == JNI_TRUE;
}

void PlatformAndroid::ShowRewardAd(const std::string& tag) {
    CallHost("ShowRewardAd", "(Ljava/lang/String;)V", [&](JNIEnv& env, jmethodID method) {
        env.CallVoidMethod(m_HostActivity, method, env.NewStringUTF(tag.c_str()));
    });
}

bool PlatformAndroid::CanShowRewardAd() {
    return CallHostBoolean("CanShowRewardAd");
}

void PlatformAndroid::ShowInteractionAd() {
    CallHostVoid("ShowInteractionAd");
}

bool PlatformAndroid::BannerAdIsShow() {
    return CallHostBoolean("BannerAdIsShow");
}

void PlatformAndroid::ShowBannerAd() {
    CallHostVoid("ShowBannerAd");
}

void PlatformAndroid::OnPressEscape() {
    CallHostVoid("onBackPressed");
}

jobject PlatformAndroid::JavaValue(JNIEnv& env, const EventValue& value) const {
    if (const int* number = std::get_if<int>(&value))
        return env.CallStaticObjectMethod(m_Integer, m_IntegerValueOf, static_cast<jint>(*number));
    return env.NewStringUTF(std::get<std::string>(value).c_str());
}

// An event "win" with level = 3 puts "#level" with Integer 3 into the map, then tracks "#win".
void PlatformAndroid::TrackEvent(std::string_view eventName, const EventProperties& properties) {
    JNIEnv* env = Env();
    if (!env || !m_Analytics || !m_EventProperties) return;
    // A property takes up to three references: the Java value, the key string and the previous
    // value that put returns. Two more cover the event name and an exception to report, so two
    // properties give 3 * 2 + 2 = 8.
    LocalFrame frame(*env, static_cast<jint>(3 * properties.size() + 2));
    env->CallVoidMethod(m_EventProperties, m_Clear);
    bool filled = !env->ExceptionCheck();
    // Stops at the first property that fails and leaves its exception pending. The event is then
    // dropped whole, not sent with part of its properties.
    for (auto pair = properties.begin(); filled && pair != properties.end(); ++pair)
        filled = PutProperty(*env, pair->first, pair->second);
    if (filled)
        env->CallStaticVoidMethod(m_Analytics, m_Track, env->NewStringUTF(ReviseSymbol(eventName).c_str()),
                                  m_EventProperties);
    ReportJavaError(*env);
}

bool PlatformAndroid::PutProperty(JNIEnv& env, std::string_view key, const EventValue& value) {
    jobject javaValue = JavaValue(env, value);
    if (env.ExceptionCheck()) return false;
    env.CallObjectMethod(m_EventProperties, m_Put, env.NewStringUTF(ReviseSymbol(key).c_str()), javaValue);
    return !env.ExceptionCheck();
}

}  // namespace GameMain
