#pragma once
// The record every audio completion delegate receives: why it is called and, for the
// speech channel, which item of the speech list finished and how many items it holds.

namespace Vandrel
{

struct AudioEventArgs
{
    enum Status
    {
        None = 0,
        ItemFinished = 1, // a speech-list item finished and more follow
        Finished = 2,     // the sound finished; for speech, the last item of the list
        Stopped = 3,      // a stop call stopped the sound
    };

    int status = None;
    int index = 0; // speech only: the item that finished (a stop leaves it as it was)
    int count = 0; // speech only: the number of items in the list

    // The sound or list is over, played out or stopped.
    bool ended() const { return status == Finished || status == Stopped; }
};

} // namespace Vandrel
