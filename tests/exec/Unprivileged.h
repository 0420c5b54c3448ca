// File access as an unprivileged user ("nobody") for a guard's life: root would read and
// write a file without permission all the same. Only the file-system identity changes, so
// the test process stays root.
#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

class TUnprivileged {
 public:
  TUnprivileged() : active_(::geteuid() == 0) {
    if (active_) ::setfsuid(65534);
  }
  ~TUnprivileged() {
    if (active_) ::setfsuid(0);
  }
  TUnprivileged(const TUnprivileged&) = delete;
  TUnprivileged& operator=(const TUnprivileged&) = delete;

 private:
  bool active_;
};
