#pragma once
// Stands in for a PCI-ZQ16 card on a machine without one, so that the calibration run
// has something to read. While "present", each channel reads a fixed voltage with a
// little noise; while "absent", no channel gives a signal. The same seed gives the same
// readings, so a run can be repeated.

#include <array>
#include <optional>
#include <random>

class SimulatedCard {
public:
    static constexpr int Channels = 8;
    // How far a reading strays from its channel's voltage, in volts, either way.
    static constexpr double Noise = 0.0015;

    explicit SimulatedCard(unsigned seed = 1608);

    bool Present() const { return m_present; }
    void SetPresent(bool present) { m_present = present; }

    // Takes a new reading of every channel, as one conversion round of the card would.
    void Sample();
    // The channel's last reading in volts; none while absent or for a channel the card
    // does not have.
    std::optional<double> Reading(int channel) const;
    // The voltage a channel reads without noise.
    static double Nominal(int channel);

private:
    bool m_present = true;
    std::mt19937 m_random;
    std::array<double, Channels> m_noise{};
};
