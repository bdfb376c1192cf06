-- The content's version: this is the served update.
DemoVersion = { name = 'v2' }
