// The sound module: cues played with Qt Multimedia's QSoundEffect. Only this
// library links Qt Multimedia, whose libraries (Qt Network, D-Bus, the sound
// server's client and its codecs) the program loads with it, after start-up.
#include "sound_backend.h"

#include <QHash>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace binimus {
namespace {

class SoundEffects final : public SoundBackend {
public:
    void load(const QString& path) override { effectFor(path); }

    void play(const QString& path) override {
        stop();
        playing_ = effectFor(path);
        playing_->play();
    }

    void stop() override {
        if (playing_)
            playing_->stop();
        playing_ = nullptr;
    }

private:
    QSoundEffect* effectFor(const QString& path) {
        auto found = effects_.find(path);
        if (found != effects_.end())
            return found.value().get();
        auto effect = std::make_shared<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
        effects_.insert(path, effect);
        return effect.get();
    }

    QHash<QString, std::shared_ptr<QSoundEffect>> effects_;
    QSoundEffect* playing_ = nullptr;
};

} // namespace
} // namespace binimus

extern "C" Q_DECL_EXPORT binimus::SoundBackend* binimus_make_sound_backend_1() {
    return new binimus::SoundEffects;
}
