// The test process's one Java VM, started on first use with the test's own Java classes on its class path,
// and small helpers to drive the Java side from a test. A process can start only one VM: it lives until the
// process ends. Everything here runs on the main thread, which the VM knows.
#pragma once

#include <jni.h>

#include <string>

namespace PinfallTest {

JavaVM& TestJavaVm();
JNIEnv& TestJavaEnv();

// A new object of the class (slashed name) made by its constructor without arguments.
jobject NewJavaObject(const char* className);
// The text a method without arguments returns, of an object or (static) of a class.
std::string CallJavaText(jobject object, const char* method);
std::string CallStaticJavaText(const char* className, const char* method);
void SetJavaBoolean(jobject object, const char* field, bool value);
void SetStaticJavaBoolean(const char* className, const char* field, bool value);
// Calls a void method with one text argument.
void CallJavaWithText(jobject object, const char* method, const char* text);

}  // namespace PinfallTest
