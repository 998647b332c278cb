#pragma once
// Collects every Debug message written since the last take(), each with its level
// (1 information, 2 error, 4 warning, 8 trace). Installed once: Debug keeps its
// listeners for the rest of the run.

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/TraceListener.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class MessageLog
{
public:
    typedef std::vector<std::pair<unsigned, std::string>> Messages;

    static Messages take()
    {
        Messages taken;
        taken.swap(collected());
        return taken;
    }

    // How many of the messages contain `text` (at `level`, unless it is 0).
    static size_t count(const Messages& messages, const std::string& text, unsigned level = 0)
    {
        return size_t(std::count_if(messages.begin(), messages.end(),
                                    [&](const std::pair<unsigned, std::string>& m) {
                                        return (level == 0 || m.first == level) &&
                                               m.second.find(text) != std::string::npos;
                                    }));
    }

private:
    // One listener per level bit, so each message is kept with its level.
    class Listener : public Vandrel::TraceListener
    {
    public:
        explicit Listener(unsigned bit) : TraceListener(bit) {}

    protected:
        void writeMessage(const std::string& message) override { collected().emplace_back(getMask(), message); }
    };

    static Messages& collected()
    {
        static Messages messages;
        static const bool installed = []
        {
            for (unsigned bit : {1u, 2u, 4u, 8u})
                Vandrel::Debug::addListener(new Listener(bit));
            return true;
        }();
        (void)installed;
        return messages;
    }
};
