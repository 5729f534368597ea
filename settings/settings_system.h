// What loading the settings asks of the system: environment variables and a
// file test, behind two pointers that tests replace with their own.
#pragma once

struct SettingsSystem {
  // The value of the environment variable name, or nullptr when it is not set.
  const char* (*getEnv)(const char* name);
  // Whether something exists at path; false when it is absent or cannot be examined.
  bool (*fileExists)(const char* path);
};

// The calls in force. They start as the platform's own: the C library's
// getenv and the file system's access test.
extern SettingsSystem gSettingsSystem;
