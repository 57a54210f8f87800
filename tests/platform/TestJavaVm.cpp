/*
 * Starts one Java VM inside the test process and wraps the JNI calls with which tests make Java
 * objects, set their boolean fields and call their methods. The helpers get their JNIEnv from
 * TestJavaEnv, whose first use starts the VM. After a call that may throw, they check for a
 * pending Java exception, so a throw fails the running test and does not spill into the next JNI
 * call.
 */
#include "platform/TestJavaVm.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace PinfallTest {
namespace {

JavaVM* StartVm() {
    std::string classPath = "-Djava.class.path=" PINFALL_TEST_JAVA_CLASSES;
    std::array<JavaVMOption, 6> options{};
    // The options only point into these strings, so the array must stay alive and unchanged until
    // JNI_CreateJavaVM returns.
    std::array<std::string, 6> texts{classPath,
                                     "-Xcheck:jni",        // the VM checks every JNI call the game makes
                                     "-Xrs",               // the test process keeps its own signal handling
                                     "-Xmx64m",            // tests run side by side
                                     "-XX:+UseSerialGC",   // no pool of collector threads
                                     "-XX:-UsePerfData"};  // no files in the temporary directory
    for (std::size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option this VM does not know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        ADD_FAILURE() << "the Java VM did not start";
        // TestJavaVm returns a reference, so without a VM there is nothing to hand back and the
        // process ends here.
        std::abort();
    }
    return vm;
}

// Fails the test on a pending Java exception, describing it on stderr.
void CheckNoJavaError(JNIEnv& env) {
    if (!env.ExceptionCheck()) return;
    env.ExceptionDescribe();
    env.ExceptionClear();
    ADD_FAILURE() << "the Java side threw";
}

jclass FindJavaClass(const char* className) {
    jclass found = TestJavaEnv().FindClass(className);
    CheckNoJavaError(TestJavaEnv());
    return found;
}

// Takes over the local reference and deletes it. The exception check comes first because a call
// that threw also returns null: the test then fails and the text reads "null", just as for a
// method that returned null.
std::string ToText(jstring text) {
    JNIEnv& env = TestJavaEnv();
    CheckNoJavaError(env);
    if (!text) return "null";
    const char* chars = env.GetStringUTFChars(text, nullptr);
    std::string result(chars);
    env.ReleaseStringUTFChars(text, chars);
    env.DeleteLocalRef(text);
    return result;
}

}  // namespace

JavaVM& TestJavaVm() {
    // A function-local static starts the VM once, however many helpers ask for it.
    static JavaVM* vm = StartVm();
    return *vm;
}

JNIEnv& TestJavaEnv() {
    JNIEnv* env = nullptr;
    // GetEnv answers for the calling thread and only if it is attached, as the thread that created
    // the VM is.
    TestJavaVm().GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    return *env;
}

jobject NewJavaObject(const char* className) {
    JNIEnv& env = TestJavaEnv();
    jclass type = FindJavaClass(className);
    jobject object = env.NewObject(type, env.GetMethodID(type, "<init>", "()V"));
    CheckNoJavaError(env);
    return object;
}

std::string CallJavaText(jobject object, const char* method) {
    JNIEnv& env = TestJavaEnv();
    jmethodID id = env.GetMethodID(env.GetObjectClass(object), method, "()Ljava/lang/String;");
    return ToText(static_cast<jstring>(env.CallObjectMethod(object, id)));
}

std::string CallStaticJavaText(const char* className, const char* method) {
    JNIEnv& env = TestJavaEnv();
    jclass type = FindJavaClass(className);
    jmethodID id = env.GetStaticMethodID(type, method, "()Ljava/lang/String;");
    return ToText(static_cast<jstring>(env.CallStaticObjectMethod(type, id)));
}

void SetJavaBoolean(jobject object, const char* field, bool value) {
    JNIEnv& env = TestJavaEnv();
    // "Z" is JNI's descriptor for a primitive boolean, so a field declared as Boolean is not
    // found.
    env.SetBooleanField(object, env.GetFieldID(env.GetObjectClass(object), field, "Z"), value);
    CheckNoJavaError(env);
}

void SetStaticJavaBoolean(const char* className, const char* field, bool value) {
    JNIEnv& env = TestJavaEnv();
    jclass type = FindJavaClass(className);
    env.SetStaticBooleanField(type, env.GetStaticFieldID(type, field, "Z"), value);
    CheckNoJavaError(env);
}

void CallJavaWithText(jobject object, const char* method, const char* text) {
    JNIEnv& env = TestJavaEnv();
    jmethodID id = env.GetMethodID(env.GetObjectClass(object), method, "(Ljava/lang/String;)V");
    jstring argument = env.NewStringUTF(text);
    env.CallVoidMethod(object, id, argument);
    // DeleteLocalRef is allowed while an exception is pending, so it may come before the check.
    env.DeleteLocalRef(argument);
    CheckNoJavaError(env);
}

}  // namespace PinfallTest
