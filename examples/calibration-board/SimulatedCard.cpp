#include "SimulatedCard.h"

namespace {

// What a calibration fixture would put on the inputs: full-scale and half-scale
// references of both signs, ground, and small signals near zero.
constexpr std::array<double, SimulatedCard::Channels> Voltages = {4.990, -4.990, 2.500, -2.500,
                                                                  0.000, 1.000,  0.010, -0.010};

} // namespace

SimulatedCard::SimulatedCard(unsigned seed)
    : m_random(seed)
{
    Sample();
}

void SimulatedCard::Sample()
{
    std::uniform_real_distribution<double> noise(-Noise, Noise);
    for (double& n : m_noise)
        n = noise(m_random);
}

std::optional<double> SimulatedCard::Reading(int channel) const
{
    if (!m_present || channel < 0 || channel >= Channels) return std::nullopt;
    return Nominal(channel) + m_noise[size_t(channel)];
}

double SimulatedCard::Nominal(int channel)
{
    return channel >= 0 && channel < Channels ? Voltages[size_t(channel)] : 0.0;
}
