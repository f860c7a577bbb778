/*
 * Keeps a string for each device command the system screens send, in call order, in `calls`, so a
 * test can compare the whole list against exact text. Only setEmg, setStimProgram,
 * setCustomProgram and setPset(unsigned char) also hand the call on to TestDornaManager after
 * noting it; every other override only notes, so eraseGameData never reaches the saved game
 * states. Numbers are written in decimal, flags as a trailing " 1" or " 0", and programme records
 * by their catalogue name.
 */
#pragma once
// The PC model with the device commands of the system screens written down in the order they
// are called (the model's own answers still apply). The games' saved states on the disk are left
// alone.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "model/program_catalogue.h"
#include "model/test_dorna_manager.h"

class SystemCallRecorder : public TestDornaManager {
public:
    void pause() override { note("pause"); }
    void setEmg() override {
        note("setEmg");
        TestDornaManager::setEmg();
    }
    void setStimProgram(int prog, int mode, bool flag) override {
        note("setStimProgram " + std::to_string(prog) + " " + std::to_string(mode) + (flag ? " 1" : " 0"));
        TestDornaManager::setStimProgram(prog, mode, flag);
    }
    // std::bit_cast needs the bitfield to be exactly one byte, so the whole setting is written as
    // one number; a bitfield of any other size would not compile here.
    void setEMGSettings(kqdevice_emg_settings_bitfield b) override {
        note("setEMGSettings " + std::to_string(std::bit_cast<uint8_t>(b)));
    }
    void sendActionPacket(kqdev_action action, unsigned int value) override {
        note("sendActionPacket " + std::to_string(int(action)) + " " + std::to_string(value));
    }
    void setCustomProgram(const kqdevice_program* program, int index, int mode) override {
        note("setCustomProgram " + programName(program) + " " + std::to_string(index) + " " + std::to_string(mode));
        TestDornaManager::setCustomProgram(program, index, mode);
    }
    void setTemplateCustomPattern(unsigned char i, unsigned char v) override {
        note("setTemplateCustomPattern " + std::to_string(i) + " " + std::to_string(v));
    }
    void setTemplateSettings(unsigned char t, unsigned char code) override {
        note("setTemplateSettings " + std::to_string(t) + " " + std::to_string(code));
    }
    void setVolume(int v) override { note("setVolume " + std::to_string(v)); }
    void setBeepVolume(unsigned char v, bool f) override {
        note("setBeepVolume " + std::to_string(v) + (f ? " 1" : " 0"));
    }
    void setBrightness(int v) override { note("setBrightness " + std::to_string(v)); }
    void setMaLimit(unsigned char v) override { note("setMaLimit " + std::to_string(v)); }
    void autoOffFeed() override { note("autoOffFeed"); }
    void clickSoundToggle(bool on) override { note(on ? "clickSoundToggle 1" : "clickSoundToggle 0"); }
    void setLastUsed(unsigned char v) override { note("setLastUsed " + std::to_string(v)); }
    void eraseGameData(int v) override { note("eraseGameData " + std::to_string(v)); }
    void setPset(unsigned char b) override {
        note("setPset " + std::to_string(b));
        TestDornaManager::setPset(b);
    }
    void setPset(bool*) override { note("setPset flags"); }
    void mbacklightFeed() override { note("mbacklightFeed"); }
    void start() override { note("start"); }
    void setDeviceName(std::string name) override { note("setDeviceName " + name); }

    // The catalogue index of a programme record, or the default it is.
    static std::string programName(const kqdevice_program* program) {
        // The two custom records are matched by address before the catalogue, so they come out as
        // words rather than "#" and an index.
        if (program == &dorna_emg_custom) {
            return "emg";
        }
        if (program == &dorna_ets_custom) {
            return "ets";
        }
        // The search compares pointers, not contents: a copy of a catalogue programme held
        // elsewhere is not found and falls through to "?".
        for (int i = 0; i < dorna_programs_count; ++i) {
            if (dorna_program(i) == program) {
                std::string name = "#";
                return name.append(std::to_string(i));
            }
        }
        return "?";
    }

    void note(std::string call) { calls.push_back(std::move(call)); }
    // Grows for the recorder's whole life; a test that wants only the calls of one step clears it
    // first.
    std::vector<std::string> calls;
};
