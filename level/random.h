// The pseudo-random generator behind new passwords: values 0 to 32767, the
// same sequence for a seed on every platform.
#pragma once

// Restarts the sequence from seed.
void SeedRandom(unsigned seed);

// The next value of the sequence, 0 to 32767. Never fails.
int RandomValue();
