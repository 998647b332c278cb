/*
 * Holds one listener for the whole process and calls it on request; PostHeard returns false when
 * none is set.
 */
#include "CHostMicrophone.h"

#include <mutex>

namespace
{
std::mutex mutex;
CHostMicrophone::tListener current;
} // namespace

void CHostMicrophone::SetListener(tListener listener)
{
    std::lock_guard<std::mutex> lock(mutex);
    current = std::move(listener);
}

bool CHostMicrophone::PostHeard()
{
    tListener listener;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The copy is called after the lock is released, so a listener may itself call SetListener
        // without a deadlock.
        listener = current;
    }
    if (!listener)
        return false;
    listener();
    return true;
}
