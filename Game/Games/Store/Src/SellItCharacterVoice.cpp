#include "Vandrel/Store/SellItCharacter.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacterSpeech.h"
#include "Vandrel/Store/SellItState.h"

#include <boost/weak_ptr.hpp>

// What a customer says, and what its lines' ends do to its visit.

namespace Vandrel
{

namespace
{

// Calls a member of a customer while the customer lives: the store may let a customer
// go while a line it started still plays.
class CustomerAudioDelegate : public AudioPlayer::BaseDelegate
{
public:
    typedef void (SellItCharacter::*Method)(AudioEventArgs const&);
    CustomerAudioDelegate(const SellItCharacterPtr& customer, Method method) : customer(customer), method(method) {}
    void operator()(AudioEventArgs const& args) override
    {
        if (SellItCharacterPtr alive = customer.lock())
            (alive.get()->*method)(args);
    }

private:
    boost::weak_ptr<SellItCharacter> customer;
    Method method;
};

} // namespace

AudioPlayer::BaseDelegate* SellItCharacter::callback(void (SellItCharacter::*method)(AudioEventArgs const&))
{
    const SellItCharacterPtr self = boost::dynamic_pointer_cast<SellItCharacter>(weak_from_this().lock());
    if (!self)
        return AudioPlayer::AudioEvent::fromMethod(this, method); // not shared: its owner keeps it alive
    return new CustomerAudioDelegate(self, method);
}

void SellItCharacter::startLipFlap(bool setMouth)
{
    if (!characterController)
        return;
    if (setMouth)
        characterController->setLipFlapAnimation(P1_LIP_FLAP_ANIMATION_NAME, true, Vector3<tFixed>());
    characterController->playLipFlapAnimation(true);
}

void SellItCharacter::stopLipFlap()
{
    if (characterController)
        characterController->stopLipFlapAnimation();
}

void SellItCharacter::speak(const std::vector<std::string>& lines, bool setMouth,
                            void (SellItCharacter::*heard)(AudioEventArgs const&))
{
    startLipFlap(setMouth);
    audioPlayer->playSpeechList(lines, callback(heard));
}

void SellItCharacter::PlayGreeting()
{
    const std::string line = SellItCharacterSpeech::greeting(visit.characterType, visit.seller, reasonForPurchase,
                                                             sellItState->player->upgradeChoice);
    if (reasonForPurchase < Reason_For_Purchase::FirstNotFollowed)
    {
        // The patience runs while the customer speaks.
        UpdateText();
        steps.enterNow(WAITING_FOR_ITEMS);
        speak({line}, true, &SellItCharacter::LipFlapAudioCallback);
        tellAsked(false);
    }
    else
    {
        // Word of the kid's request brought it, and the store did not follow it: no sale.
        steps.enterNow(DISAPPOINTED_SPEECH);
        speak({line}, true, &SellItCharacter::DisappointedAudioCallback);
    }
}

void SellItCharacter::PlayThankYouSpeech()
{
    steps.enterNow(THANK_YOU_SPEECH);
    speak({SellItCharacterSpeech::thankYou(visit.characterType)}, false, &SellItCharacter::ThankYouSpeechCallback);
}

void SellItCharacter::PlayWASpeech()
{
    // Lines said only over silence draw their alternative only then.
    if (!audioPlayer->isSpeechPlaying())
        speak(SellItCharacterSpeech::wrongCount(visit.characterType, sellItState->wrongCounts() == 1), false,
              &SellItCharacter::WASpeechAudioCallback);
}

void SellItCharacter::PlayNeedsChangeSpeech()
{
    if (!audioPlayer->isSpeechPlaying())
        speak({SellItCharacterSpeech::needsChange(visit.characterType)}, true, &SellItCharacter::LipFlapAudioCallback);
}

bool SellItCharacter::PlayDisappointedSpeech()
{
    if (audioPlayer->isSpeechPlaying())
        return false;
    speak({SellItCharacterSpeech::disappointed(visit.characterType)}, true,
          &SellItCharacter::DisappointedAudioCallback);
    return true;
}

void SellItCharacter::LipFlapAudioCallback(AudioEventArgs const& args)
{
    if (args.status == 2 || args.status == 3)
        stopLipFlap();
}

void SellItCharacter::WASpeechAudioCallback(AudioEventArgs const& args)
{
    // The mouth closes after the customer's own line; the seller's hint follows unvoiced.
    if (args.status >= 1 && args.status <= 3)
        stopLipFlap();
}

void SellItCharacter::ThankYouSpeechCallback(AudioEventArgs const& args) { leaveAfterLine(args); }

void SellItCharacter::DisappointedAudioCallback(AudioEventArgs const& args) { leaveAfterLine(args); }

void SellItCharacter::leaveAfterLine(AudioEventArgs const& args)
{
    // Stopped ends the visit as finishing does.
    if (args.status != 2 && args.status != 3)
        return;
    stopLipFlap();
    steps.enterNow(LEAVING);
}

} // namespace Vandrel
