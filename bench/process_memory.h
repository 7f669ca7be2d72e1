// Resident memory of this process as the kernel reports it in /proc/self/status.
#pragma once

// The value in KiB of a "Name:   1234 kB" line of a status text (VmRSS, VmHWM ...); -1 when the
// field is missing or malformed.
long statusFieldKiB(const char* statusText, const char* field);

// The same field read from /proc/self/status now; -1 when it cannot be read.
long currentStatusKiB(const char* field);
