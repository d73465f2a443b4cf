// Placeholder: filled in by the next piece of work.
