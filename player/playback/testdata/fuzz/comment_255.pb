ятaяAbящяоятRoll: 4
okящ