#pragma once
// SoundEffect: a sound the engine's audio renderer can play, named by its file. The
// audio renderer decides what playing it means; the scene graph only hands it over.

#include <boost/shared_ptr.hpp>

#include <string>

namespace Vandrel
{

class SoundEffect;
typedef boost::shared_ptr<SoundEffect> SoundEffectPtr;

class SoundEffect
{
public:
    explicit SoundEffect(const std::string& fileName, bool looping = false) : fileName(fileName), looping(looping) {}

    const std::string& getFileName() const { return fileName; }
    bool isLooping() const { return looping; }

private:
    std::string fileName;
    bool looping;
};

} // namespace Vandrel
